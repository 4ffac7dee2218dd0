/*
 * Compresses everything in one call at zlib's highest level, throwing on failure.
 */
#include "ZlibStream.h"

#include <stdexcept>
#include <zlib.h>

std::string ZlibStream(std::string_view raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the picture could not be compressed");
  // compress2 has replaced the bound in size by the length written.
  out.resize(size);
  return out;
}
