// The compressor of snapshot files: raw deflate (RFC 1951) as zip entries hold it, made by zlib on
// the desktop and by the browser's CompressionStream in the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The raw deflate stream of bytes, or nothing where no compressor is at hand.
std::optional<std::string> DeflateRaw(std::string_view bytes);
