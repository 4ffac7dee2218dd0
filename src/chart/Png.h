// Pictures as PNG files, for nerim-batch's chart and the window's board and chart alike.
#pragma once

#include <cstdint>
#include <string>

// The bytes of a PNG file of width x height pixels, row after row, each 0xFFRRGGBB (the layout of
// the platform's bitmap), pixel for pixel.
std::string PngOf(const std::uint32_t* pixels, int width, int height);
