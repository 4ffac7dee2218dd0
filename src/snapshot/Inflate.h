// The deflate decoder (RFC 1951) that reads every snapshot, on the desktop and in the browser
// alike, so that both take and refuse exactly the same files: written here, as the browser edition
// has no zlib to link. It never writes past the size it is given and never reads past its input.
#pragma once

#include <string>
#include <string_view>

// Exactly size bytes inflated from a raw deflate stream; throws TSnapshotError when the stream is
// broken, cut short, or holds more or fewer bytes.
std::string Inflate(std::string_view deflated, std::size_t size);
