// The page has no zlib: the browser's own CompressionStream deflates, while the program waits
// for it (Asyncify suspends it until the stream's promise settles).
#include "Deflate.h"

#include <cstdint>
#include <cstdlib>
#include <emscripten.h>

namespace {

// The raw deflate stream of length bytes at data, in memory the caller frees, its length in
// *outLength; null where the browser has no such stream.
// clang-format off
EM_ASYNC_JS(std::uint8_t*, nerim_deflate_raw, (const std::uint8_t* data, int length, int* outLength), {
  if (!self.CompressionStream) return 0;
  var stream = new Blob([HEAPU8.slice(data, data + length)]).stream()
      .pipeThrough(new CompressionStream('deflate-raw'));
  var bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  var out = _malloc(Math.max(bytes.length, 1));
  HEAPU8.set(bytes, out);
  HEAP32[outLength >> 2] = bytes.length;
  return out;
});
// clang-format on

} // namespace

std::optional<std::string> DeflateRaw(std::string_view bytes) {
  int length = 0;
  std::uint8_t* deflated = nerim_deflate_raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &length);
  if (deflated == nullptr) return std::nullopt;
  std::string out(reinterpret_cast<const char*>(deflated), static_cast<std::size_t>(length));
  std::free(deflated);
  return out;
}
