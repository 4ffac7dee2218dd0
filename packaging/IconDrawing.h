// The program's icon as shapes rather than pixels: the window's 64-pixel image traced as a rounded
// square of water, a shark and a fish, so that the large sizes of the icon theme are drawn at their
// own size, with smooth edges, rather than enlarged pixel by pixel.
#pragma once

class QPainter;

// Paints the icon into the square from (0, 0) to (64, 64) of painter's coordinates, the pixels of
// the window's image; scale the painter for another size.
void DrawIcon(QPainter& painter);
