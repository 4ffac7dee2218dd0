// The compressed stream inside a PNG file: the zlib format, its deflate blocks made by the system's
// zlib on the desktop, stored uncompressed in the browser edition, which has no zlib to link.
#pragma once

#include <string>
#include <string_view>

std::string ZlibStream(std::string_view raw);
