#include "Deflate.h"
#include "SnapshotError.h"

#include <limits>
#include <zlib.h>

namespace {
// Negative window bits: no zlib frame around the stream.
constexpr int RawWindowBits = -15;
// The first level after the fastest: an ocean's arrays are mostly repeats of few values, which the
// fast levels catch nearly as well as the slow ones, at a fraction of the time.
constexpr int Level = 2;
constexpr std::size_t Chunk = std::numeric_limits<uInt>::max() / 2;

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

std::string InflateRaw(std::string_view deflated, std::size_t size) {
  z_stream stream{};
  if (inflateInit2(&stream, RawWindowBits) != Z_OK)
    throw TSnapshotError("not enough memory to inflate an entry");
  std::string out(size, '\0');
  stream.next_in = In(deflated);
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const std::size_t written = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || written != size)
    throw TSnapshotError(result == Z_BUF_ERROR && written == size
                             ? "an entry holds more than its listed size"
                             : "an entry's compressed data is damaged");
  return out;
}

std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size(); at += Chunk) {
    const std::string_view part = bytes.substr(at, Chunk);
    crc = crc32(crc, In(part), static_cast<uInt>(part.size()));
  }
  return static_cast<std::uint32_t>(crc);
}
