// The CRC-32 of zip (and PNG), computed here so that the browser edition checks files exactly as
// the desktop does.
#pragma once

#include <cstdint>
#include <string_view>

std::uint32_t Crc32(std::string_view bytes);
