// What the drawing tool's picture shows, read off its pixels as a person reads it: the framed tile
// of each row and the tile carrying the focus mark, by their captions ("Fisch", "Hai", "Wasser";
// "1", "3", "9"), "-" where none is.
#pragma once

#include <QImage>
#include <string>

struct TPaletteSeen {
  std::string Kind, Brush, Focus;
};

// The picture as the screen shows it, its device pixel ratio set.
TPaletteSeen PaletteSeen(const QImage& picture);
