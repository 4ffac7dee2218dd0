// What a desktop window system does once before a window is first shown, and the page does not:
// every container gets its first resize event, every paint box its first paint event.
#pragma once

class TControl;
class TWinControl;
class TPaintBox;

void NoteContainer(TWinControl& container);
// Called as any control goes; a container is no longer listed then.
void ForgetContainer(const TControl* control);
void NotePaintBox(TPaintBox& box, bool present);

void ResizeContainers();
// Also when a menu that covered the form closes, as a desktop paints what it uncovers.
void PaintBoxes();
