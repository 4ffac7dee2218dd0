// The deflate format (RFC 1951) without a zlib or gzip frame, as zip entries hold it, and the
// CRC-32 that zip checks them with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The raw deflate stream of bytes, or nothing where no compressor is at hand.
std::optional<std::string> DeflateRaw(std::string_view bytes);
// Exactly size bytes inflated from deflated; throws TSnapshotError when the stream is broken or
// holds more or fewer bytes.
std::string InflateRaw(std::string_view deflated, std::size_t size);
std::uint32_t Crc32(std::string_view bytes);
