#include "Deflate.h"

#include <zlib.h>

namespace {
// Negative window bits: no zlib frame around the stream.
constexpr int RawWindowBits = -15;
// The first level after the fastest: an ocean's arrays are mostly repeats of few values, which the
// fast levels catch nearly as well as the slow ones, at a fraction of the time.
constexpr int Level = 2;

Bytef* In(std::string_view bytes) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}
} // namespace

std::optional<std::string> DeflateRaw(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Level, Z_DEFLATED, RawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::nullopt;
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = In(bytes);
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const std::size_t written = stream.total_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  out.resize(written);
  return out;
}
