/*
 * Writes the header that turns raw element bytes into a .npy array, and takes such an array apart
 * again. NpyHeader builds the header text from a type and a shape and frames it; the caller
 * appends the elements. ReadNpy goes the other way: it checks the frame, hands the text to
 * ParsePyLiteral, picks out the entries with Entry and As, and holds the remaining bytes against
 * the size that type and shape give. Elements are neither copied nor decoded here. Bad input ends
 * in Refuse, which throws.
 */
#include "Npy.h"

#include "PyLiteral.h"
#include "SnapshotError.h"

#include <limits>

namespace {

constexpr std::string_view Magic = "\x93NUMPY";

// A lone field without a name becomes a quoted string such as '|u1'; otherwise the result is a
// list such as [('side', '<u4'), ], whose trailing comma Python allows. Names and types go in
// unescaped, so they must hold no quote or backslash.
std::string TypeText(const TNpyType& type) {
  if (type.size() == 1 && type[0].Name.empty()) return "'" + type[0].Type + "'";
  std::string text = "[";
  for (const TNpyField& field : type) text += "('" + field.Name + "', '" + field.Type + "'), ";
  return text + "]";
}

// As Python writes a tuple: "()", "(5,)", "(3, 4)".
std::string ShapeText(const std::vector<std::int64_t>& shape) {
  std::string text;
  for (const std::int64_t extent : shape)
    text += (text.empty() ? "" : ", ") + std::to_string(extent);
  return "(" + text + (shape.size() == 1 ? ",)" : ")");
}

// The first entry with the key wins; a missing one gives null, which As turns into a refusal.
const TPyValue* Entry(const TPyDict& dict, std::string_view key) {
  for (const TPyEntry& entry : dict)
    if (entry.Key == key) return &entry.Value;
  return nullptr;
}

// Returns a reference into value, which must outlive it. The kind must match exactly, without
// conversion: True as an extent is refused, not read as 1.
template <class T> const T& As(const TPyValue* value, const char* what) {
  if (value == nullptr)
    Refuse(std::string("an array header has no ") + what,
           "dem Kopf eines Arrays fehlt eine Angabe");
  const T* typed = std::get_if<T>(&value->Value);
  if (typed == nullptr)
    Refuse(std::string("an array header's ") + what + " is of the wrong kind",
           "eine Angabe im Kopf eines Arrays ist von falscher Art");
  return *typed;
}

TNpyType ReadType(const TPyValue* descr) {
  if (descr != nullptr && std::holds_alternative<std::string>(descr->Value))
    return {{"", std::get<std::string>(descr->Value)}};
  TNpyType type;
  for (const TPyValue& item : As<TPyList>(descr, "element type")) {
    const auto* pair = std::get_if<TPyList>(&item.Value);
    if (pair == nullptr || pair->size() != 2)
      Refuse("an array header names a field oddly",
             "der Kopf eines Arrays benennt ein Feld falsch");
    type.push_back(
        {As<std::string>(&(*pair)[0], "field name"), As<std::string>(&(*pair)[1], "field type")});
  }
  if (type.empty())
    Refuse("an array header names no field", "der Kopf eines Arrays nennt kein Feld");
  return type;
}

std::uint32_t UnsignedAt(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  // Lowest byte first: 0x76 0x00 gives 118. Without the cast to unsigned char, bytes from 0x80 up
  // could be sign-extended. count may be at most 4, or the shift would leave the 32 bits.
  for (std::size_t k = 0; k < count; ++k)
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
  return value;
}

} // namespace

std::size_t NpyTypeSize(std::string_view type) {
  if (type == "|u1" || type == "|i1" || type == "|b1") return 1;
  if (type == "<u2" || type == "<i2") return 2;
  if (type == "<u4" || type == "<i4") return 4;
  if (type == "<u8" || type == "<i8") return 8;
  return 0;
}

std::string NpyHeader(const TNpyType& type, const std::vector<std::int64_t>& shape) {
  std::string header = "{'descr': " + TypeText(type) +
                       ", 'fortran_order': False, 'shape': " + ShapeText(shape) + ", }";
  // Magic, version and length take 10 bytes; the header ends with a newline.
  const std::size_t unpadded = 10 + header.size() + 1;
  // For '|u1' and shape (3, 4) the text has 59 bytes, so unpadded is 70 and 58 spaces bring the
  // whole to 128. The outer remainder gives 0 instead of 64 when unpadded is already a multiple.
  header.append((64 - unpadded % 64) % 64, ' ');
  header += '\n';
  std::string bytes(Magic);
  bytes += '\x01';
  bytes += '\x00';
  bytes += static_cast<char>(header.size() & 0xFF);
  bytes += static_cast<char>(header.size() >> 8);
  return bytes + header;
}

TNpyArray ReadNpy(std::string_view bytes) {
  if (bytes.substr(0, Magic.size()) != Magic || bytes.size() < 10)
    Refuse("an entry is no array", "ein Eintrag ist kein Array");
  const int major = static_cast<unsigned char>(bytes[6]);
  if (major < 1 || major > 3)
    Refuse("an array is of a format version not known here",
           "ein Array hat eine unbekannte Formatversion");
  const std::size_t lengthBytes = major == 1 ? 2 : 4;
  const std::size_t start = 8 + lengthBytes;
  if (bytes.size() < start)
    Refuse("an array ends inside its header", "ein Array endet mitten in seinem Kopf");
  const std::size_t headerLength = UnsignedAt(bytes, 8, lengthBytes);
  // start is within bytes by now, so the subtraction cannot wrap.
  if (headerLength > bytes.size() - start)
    Refuse("an array ends inside its header", "ein Array endet mitten in seinem Kopf");
  const TPyValue header = ParsePyLiteral(bytes.substr(start, headerLength));
  const TPyDict& dict = As<TPyDict>(&header, "dictionary");

  TNpyArray array;
  array.Type = ReadType(Entry(dict, "descr"));
  if (As<bool>(Entry(dict, "fortran_order"), "order"))
    Refuse("an array is in Fortran order, not C order",
           "ein Array ist spaltenweise (Fortran-Reihenfolge) statt zeilenweise gespeichert");
  std::uint64_t count = 1;
  for (const TPyValue& extent : As<TPyList>(Entry(dict, "shape"), "shape")) {
    const std::int64_t value = As<std::int64_t>(&extent, "extent");
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
      Refuse("an array has an impossible extent", "ein Array hat eine unmögliche Ausdehnung");
    array.Shape.push_back(value);
    count *= static_cast<std::uint64_t>(value);
    // Tested after each factor: count was below 2^32 and value is below 2^31, so the product fits
    // 64 bits. An extent of 0 is allowed and calls for no elements.
    if (count > std::numeric_limits<std::uint32_t>::max())
      Refuse("an array is impossibly large", "ein Array ist unmöglich groß");
  }
  std::uint64_t elementSize = 0;
  for (const TNpyField& field : array.Type) {
    const std::size_t size = NpyTypeSize(field.Type);
    if (size == 0)
      Refuse("an array has the element type " + field.Type + ", not handled here",
             "ein Array hat den unbekannten Elementtyp " + field.Type);
    elementSize += size;
  }
  array.Elements = bytes.substr(start + headerLength);
  if (array.Elements.size() != count * elementSize)
    Refuse("an array's elements do not fill it as its shape says",
           "die Elemente eines Arrays füllen es nicht so, wie seine Form sagt");
  return array;
}
