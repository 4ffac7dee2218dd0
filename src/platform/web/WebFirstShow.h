// What a desktop window system does once before a window is first shown, and the page does not:
// every container gets its first resize event, every paint box its first paint event.
#pragma once

class TWinControl;
class TPaintBox;

void NoteContainer(TWinControl& container, bool present);
void NotePaintBox(TPaintBox& box, bool present);

void ResizeContainers();
void PaintBoxes();
