// Draws the program's icon, the window's own XPM image, as a PNG of one of the sizes of the
// desktop's icon theme: reduced smoothly below its 64 pixels, and enlarged by whole pixels above,
// which keeps its edges sharp.
#include "NerimIcon.h"

#include <QImage>
#include <charconv>
#include <cstring>
#include <iostream>

namespace {

constexpr int LargestSize = 1024;

int Refuse(const std::string& problem) {
  std::cerr << "icon_png: " << problem << "\nusage: icon_png SIZE FILE.png\n";
  return 2;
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
  const QImage icon(NerimIcon);
  const bool wholePixels = size % icon.width() == 0;
  const QImage drawn = icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                   wholePixels ? Qt::FastTransformation : Qt::SmoothTransformation);
  if (!drawn.save(argv[2], "PNG")) {
    std::cerr << "icon_png: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
