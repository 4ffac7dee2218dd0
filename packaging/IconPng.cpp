// Draws the program's icon as a PNG of one of the sizes of the desktop's icon theme: up to 64
// pixels the window's own XPM image, reduced smoothly below its size; above, the same picture
// drawn from its shapes at that size, so that its edges stay smooth rather than blocky.
#include "IconDrawing.h"
#include "NerimIcon.h"

#include <QImage>
#include <QPainter>
#include <charconv>
#include <cstring>
#include <iostream>

namespace {

constexpr int LargestSize = 1024;

int Refuse(const std::string& problem) {
  std::cerr << "icon_png: " << problem << "\nusage: icon_png SIZE FILE.png\n";
  return 2;
}

QImage Icon(int size) {
  const QImage pixels(NerimIcon);
  if (size <= pixels.width())
    return pixels.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter painter(&drawn);
  painter.scale(double(size) / pixels.width(), double(size) / pixels.height());
  DrawIcon(painter);
  return drawn;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Refuse("two arguments are needed");
  int size = 0;
  const char* end = argv[1] + std::strlen(argv[1]);
  const auto [stop, error] = std::from_chars(argv[1], end, size);
  if (error != std::errc() || stop != end || size < 1 || size > LargestSize)
    return Refuse(std::string("the size \"") + argv[1] + "\" is no whole number from 1 to " +
                  std::to_string(LargestSize));
  if (!Icon(size).save(argv[2], "PNG")) {
    std::cerr << "icon_png: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
