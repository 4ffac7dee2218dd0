#include "Png.h"

#include <QBuffer>
#include <QImage>
#include <stdexcept>

std::string PngOf(const std::uint32_t* pixels, int width, int height) {
  const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, qsizetype(width) * 4,
                     QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the picture could not be encoded");
  return bytes.toStdString();
}
