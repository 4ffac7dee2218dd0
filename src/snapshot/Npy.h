// NumPy's .npy array format, version 1.0 as written and 1.0 to 3.0 as read: a magic string, a
// header in Python's literal syntax naming the element type, the order and the shape, and then
// the elements in C order. Only little-endian whole numbers and records of them are handled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An element type: one unnamed field for a plain type ("|u1", "<i4"), or the named fields of a
// record in their order.
struct TNpyField {
  std::string Name;
  std::string Type;
  friend bool operator==(const TNpyField&, const TNpyField&) = default;
};
using TNpyType = std::vector<TNpyField>;

struct TNpyArray {
  TNpyType Type;
  std::vector<std::int64_t> Shape;
  std::string_view Elements; // within the bytes it was read from
};

// The bytes of one element of a field's type: 1, 2, 4 or 8; 0 for a type not handled.
std::size_t NpyTypeSize(std::string_view type);

// The magic string and the header of an array of that type and shape, padded so that the elements
// that follow start at a multiple of 64 bytes.
std::string NpyHeader(const TNpyType& type, const std::vector<std::int64_t>& shape);

// Reads an array; throws TSnapshotError when the bytes are no array of a handled type or the
// elements do not fill them exactly.
TNpyArray ReadNpy(std::string_view bytes);
