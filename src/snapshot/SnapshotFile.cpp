/*
 * Packs a snapshot into a zip of .npy arrays, and unpacks and checks one again. Writing runs from
 * SaveSnapshot through EncodeSnapshot, which builds the entries in memory, to WriteZip. Reading
 * runs from OpenSnapshot through DecodeSnapshot: the metadata comes first, as its side sets the
 * size limit and the shape demanded of the cell arrays, then the cells, then the optional history.
 * ArrayEntry inflates into one buffer that the entries share, so Elements must copy out of it
 * before the next entry is read. The table MetaFields ties both directions together.
 */
#include "SnapshotFile.h"

#include "AtomicFile.h"
#include "Npy.h"
#include "ReadWhole.h"
#include "SnapshotError.h"
#include "Zip.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little,
              "the arrays are copied as they lie in memory, which .npy calls little-endian");

// Shared by DecodeSnapshot and OpenSnapshot, so that a file too large gets the same German text
// whichever of them notices it.
constexpr const char* TooLarge = "die Datei ist größer als jeder gespeicherte Ozean";
constexpr const char* Unreadable = "die Datei lässt sich nicht lesen";

// The metadata: one record, its fields in this order.
struct TMetaField {
  const char* Name;
  const char* Type;
};
// MetaArray must append its values in exactly this order and these widths, as the header is made
// from this table and the record is not checked against it. The fields lie packed, without
// padding: format at byte 0, side at 4, chronon at 8, start_seed at 12, up to generator_increment
// at 50, 58 bytes in all.
constexpr TMetaField MetaFields[] = {
    {"format", "<u4"},
    {"side", "<u4"},
    {"chronon", "<i4"},
    {"start_seed", "<u8"},
    {"fish_share", "<i4"},
    {"shark_share", "<i4"},
    {"fish_breed", "<i4"},
    {"shark_breed", "<i4"},
    {"starve", "<i4"},
    {"variant2", "|u1"},
    {"edited", "|u1"},
    {"generator_state", "<u8"},
    {"generator_increment", "<u8"},
};

// The largest file that can be a snapshot: every array of the largest ocean, stored, and the
// longest history, with room for headers. A file can claim no more than this.
constexpr std::uint64_t LargestCells = std::uint64_t{LargestFieldSize} * LargestFieldSize;
// 65,536 bytes per entry; for meta.npy this is the whole allowance, header and record together.
constexpr std::uint64_t HeaderRoom = 1 << 16;
// A cell takes 1 byte in fish.npy, 1 in sharks.npy and 4 in hunger.npy; a history row takes three
// 4-byte numbers, so 1,000,000 rows make 12,000,000 bytes.
constexpr std::uint64_t LargestFile =
    LargestCells * (1 + 1 + 4) + LargestSnapshotHistory * 12 + 8 * HeaderRoom;

TNpyType MetaType() {
  TNpyType type;
  for (const TMetaField& field : MetaFields) type.push_back({field.Name, field.Type});
  return type;
}

// Copies the value's bytes as they lie in memory. Callers name T explicitly, since the width
// written must be the one MetaFields states, whatever the type of the argument.
template <class T> void Append(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// T must be the type that the descriptor names, and elements must hold as many values as the shape
// multiplies out to; otherwise ReadNpy refuses the array when it is read back.
template <class T>
std::string Array(const TNpyType& type, std::vector<std::int64_t> shape,
                  const std::vector<T>& elements) {
  std::string bytes = NpyHeader(type, shape);
  bytes.append(reinterpret_cast<const char*>(elements.data()), elements.size() * sizeof(T));
  return bytes;
}

std::string MetaArray(const TSnapshot& snapshot) {
  std::string record;
  const TModelSettings& s = snapshot.Settings;
  Append<std::uint32_t>(record, SnapshotFormat);
  Append<std::uint32_t>(record, static_cast<std::uint32_t>(snapshot.Side()));
  Append<std::int32_t>(record, snapshot.Chronon);
  Append<std::uint64_t>(record, snapshot.StartSeed);
  // The order follows the table from fish_share to starve. All five have the same type, so a swap
  // here would go unnoticed by the type checks.
  for (const std::int32_t value :
       {s.FishPercent, s.SharkPercent, s.FishBreed, s.SharkBreed, s.SharkStarve})
    Append<std::int32_t>(record, value);
  Append<std::uint8_t>(record, s.Variant2);
  Append<std::uint8_t>(record, snapshot.Edited);
  Append<std::uint64_t>(record, snapshot.Generator.State);
  Append<std::uint64_t>(record, snapshot.Generator.Increment);
  // The empty shape is written as (), a single record without dimensions.
  return NpyHeader(MetaType(), {}) + record;
}

// Flattens the rows member by member, three numbers each, so the file does not depend on how
// TOceanCensus is laid out. History is the inverse.
std::vector<std::int32_t> HistoryElements(const std::vector<TOceanCensus>& history) {
  std::vector<std::int32_t> elements;
  elements.reserve(history.size() * 3);
  for (const TOceanCensus& row : history)
    elements.insert(elements.end(), {row.Chronon, row.Fish, row.Sharks});
  return elements;
}

// Reads the fields of the one metadata record by name, in whatever order they were written.
class TMetaReader {
public:
  // Keeps a reference, so the array and the bytes behind it must outlive the reader. Both () and
  // (1,) count as one record.
  explicit TMetaReader(const TNpyArray& array) : Array(array) {
    if (!array.Shape.empty() && !(array.Shape.size() == 1 && array.Shape[0] == 1))
      Refuse("meta.npy holds more than one record", "meta.npy enthält mehr als einen Datensatz");
  }

  // Walks the fields in the file's order, summing their sizes into the offset, so extra or
  // reordered fields do no harm. T must have the size that type names. The read stays inside the
  // record because ReadNpy has matched the element bytes to the sum of the field sizes.
  template <class T> T Field(const char* name, const char* type) const {
    std::size_t offset = 0;
    for (const TNpyField& field : Array.Type) {
      if (field.Name == name) {
        if (field.Type != type)
          Refuse(std::string("meta.npy's field ") + name + " is " + field.Type + ", not " + type,
                 std::string("das Feld ") + name + " in meta.npy hat den Typ " + field.Type +
                     " statt " + type);
        T value;
        // The offset need not be aligned for T: generator_state lies at byte 42 as written here.
        // Hence a copy and no cast pointer.
        std::memcpy(&value, Array.Elements.data() + offset, sizeof value);
        return value;
      }
      offset += NpyTypeSize(field.Type);
    }
    Refuse(std::string("meta.npy has no field ") + name,
           std::string("in meta.npy fehlt das Feld ") + name);
  }

private:
  const TNpyArray& Array;
};

// Takes the expected type from the table, so the caller gives just the name and a fitting T. The
// refusal at the end is reached for a name absent from the table, which is a slip in this program
// and not in the file.
template <class T> T MetaField(const TMetaReader& meta, const char* name) {
  for (const TMetaField& field : MetaFields)
    if (std::strcmp(field.Name, name) == 0) return meta.Field<T>(name, field.Type);
  Refuse(std::string("no metadata field ") + name, std::string("kein Feld ") + name);
}

// The settings by the names the window's fields carry.
std::string GermanSettingName(const std::string& name) {
  if (name == "fish_share") return "Anteil Fische";
  if (name == "shark_share") return "Anteil Haie";
  if (name == "fish_breed") return "Brutzeit Fische";
  if (name == "shark_breed") return "Brutzeit Haie";
  // Meant for starve, but reached by every other name too: a new setting needs its own line above,
  // or its errors will speak of the wrong field.
  return "Fastenzeit";
}

std::int32_t Setting(const TMetaReader& meta, const char* name,
                     std::int32_t TModelSettings::*member) {
  // name and member must mean the same setting: name finds the value in the file, member finds its
  // limits, which are both inclusive.
  const std::int32_t value = MetaField<std::int32_t>(meta, name);
  const TModelParameter& parameter = ModelParameter(member);
  if (value < parameter.Min || value > parameter.Max)
    Refuse(std::string("the setting ") + name + " is " + std::to_string(value) + ", outside " +
               std::to_string(parameter.Min) + ".." + std::to_string(parameter.Max),
           std::string("die Einstellung ") + GermanSettingName(name) + " ist " +
               std::to_string(value) + ", außerhalb von " + std::to_string(parameter.Min) +
               " bis " + std::to_string(parameter.Max));
  return value;
}

bool Flag(const TMetaReader& meta, const char* name) {
  const auto value = MetaField<std::uint8_t>(meta, name);
  // A value such as 2 is refused and not taken as true.
  if (value > 1)
    Refuse(std::string("the field ") + name + " is neither 0 nor 1",
           std::string("das Feld ") + name + " ist weder 0 noch 1");
  return value == 1;
}

// Reads one entry as an array, inflating no more than the most such an entry can hold.
TNpyArray ArrayEntry(const TZipReader& zip, const std::string& name, std::uint64_t largest,
                     std::string& content) {
  const TZipListing* entry = zip.Find(name);
  if (entry == nullptr)
    Refuse("the entry " + name + " is missing", "der Eintrag " + name + " fehlt");
  // Checked before inflating, so a small file cannot make the program allocate whatever size it
  // claims.
  if (entry->ContentSize > largest)
    Refuse("the entry " + name + " claims " + std::to_string(entry->ContentSize) +
               " bytes, more than a snapshot's " + name + " can hold",
           "der Eintrag " + name + " gibt " + std::to_string(entry->ContentSize) +
               " Bytes an, mehr als er in einem gespeicherten Ozean haben kann");
  try {
    // The returned array's Elements point into content, which is why the caller supplies it.
    // Filling content again ends the life of the array read before.
    content = zip.Read(*entry);
    return ReadNpy(content);
  } catch (const TSnapshotError& error) {
    Refuse(name + ": " + error.what(), "in " + name + ": " + error.German);
  }
}

template <class T>
std::vector<T> Elements(const TNpyArray& array, const std::string& name, const char* type,
                        std::vector<std::int64_t> shape) {
  // A plain type is one field with an empty name, so a record is refused even if its one field has
  // the right type.
  if (array.Type != TNpyType{{"", type}})
    Refuse(name + " holds elements of the wrong type (" + type + " expected)",
           name + " enthält Elemente vom falschen Typ (erwartet: " + type + ")");
  if (array.Shape != shape)
    Refuse(name + " has the wrong shape for the ocean's side",
           name + " hat nicht die Form, die die Seitenlänge des Ozeans verlangt");
  // An empty history has no storage, and memcpy takes no null pointer even for no bytes.
  std::vector<T> elements(array.Elements.size() / sizeof(T));
  if (!elements.empty()) std::memcpy(elements.data(), array.Elements.data(), array.Elements.size());
  return elements;
}

TSnapshot Meta(const TNpyArray& array) {
  const TMetaReader meta(array);
  // Read before the other fields, so that a file of a newer format is refused for its version and
  // not for some field that has changed.
  const auto format = MetaField<std::uint32_t>(meta, "format");
  if (format == 0 || format > SnapshotFormat)
    Refuse("it is of format version " + std::to_string(format) + ", and this program reads up to " +
               std::to_string(SnapshotFormat),
           "sie hat die Formatversion " + std::to_string(format) +
               ", dieses Programm liest nur bis Version " + std::to_string(SnapshotFormat));
  TSnapshot snapshot;
  const auto side = MetaField<std::uint32_t>(meta, "side");
  // Must come before side is cast to a signed number and before DecodeSnapshot derives its size
  // limits from it.
  if (side < 1 || side > LargestFieldSize)
    Refuse("its side is " + std::to_string(side) + ", outside 1.." +
               std::to_string(LargestFieldSize),
           "seine Seitenlänge ist " + std::to_string(side) + ", außerhalb von 1 bis " +
               std::to_string(LargestFieldSize));
  TModelSettings& s = snapshot.Settings;
  s.FieldSize = static_cast<std::int32_t>(side);
  s.FishPercent = Setting(meta, "fish_share", &TModelSettings::FishPercent);
  s.SharkPercent = Setting(meta, "shark_share", &TModelSettings::SharkPercent);
  s.FishBreed = Setting(meta, "fish_breed", &TModelSettings::FishBreed);
  s.SharkBreed = Setting(meta, "shark_breed", &TModelSettings::SharkBreed);
  s.SharkStarve = Setting(meta, "starve", &TModelSettings::SharkStarve);
  s.Variant2 = Flag(meta, "variant2");
  snapshot.Edited = Flag(meta, "edited");
  snapshot.Chronon = MetaField<std::int32_t>(meta, "chronon");
  if (snapshot.Chronon < 1)
    Refuse("its chronon is " + std::to_string(snapshot.Chronon) + ", below 1",
           "sein Chronon ist " + std::to_string(snapshot.Chronon) + ", kleiner als 1");
  snapshot.StartSeed = MetaField<std::uint64_t>(meta, "start_seed");
  snapshot.Generator = {MetaField<std::uint64_t>(meta, "generator_state"),
                        MetaField<std::uint64_t>(meta, "generator_increment")};
  if (snapshot.Generator.Increment % 2 == 0)
    Refuse("its generator_increment is even", "sein generator_increment ist gerade");
  return snapshot;
}

// Needs Sharks and Hunger at full size, as Elements leaves them, because one index serves both.
// Cells lie row by row: with side 10, k = 37 is row 3, column 7, both counted from 0.
void CheckHunger(const TSnapshot& snapshot) {
  for (std::size_t k = 0; k < snapshot.Hunger.size(); ++k) {
    if (snapshot.Sharks[k] == 0 && snapshot.Hunger[k] != 0) {
      const std::size_t side = static_cast<std::size_t>(snapshot.Side());
      Refuse("hunger.npy gives the cell in row " + std::to_string(k / side) + ", column " +
                 std::to_string(k % side) + " a hunger, but no shark is there",
             "hunger.npy gibt dem Feld in Zeile " + std::to_string(k / side) + ", Spalte " +
                 std::to_string(k % side) + " einen Hunger, aber dort ist kein Hai");
    }
  }
}

// The number of elements must be a multiple of 3, which the shape (rows, 3) has ensured. Chronons
// must rise strictly, though gaps are allowed, and stay below the snapshot's own: at chronon 8,
// rows 5 and 7 pass, but 8 is refused. At chronon 1 the history can only be empty.
std::vector<TOceanCensus> History(const std::vector<std::int32_t>& elements,
                                  const TSnapshot& snapshot) {
  const std::int64_t cells = std::int64_t{snapshot.Side()} * snapshot.Side();
  std::vector<TOceanCensus> history;
  history.reserve(elements.size() / 3);
  for (std::size_t k = 0; k < elements.size(); k += 3) {
    const TOceanCensus row{elements[k], elements[k + 1], elements[k + 2]};
    const bool inOrder = history.empty() ? row.Chronon >= 1 : row.Chronon > history.back().Chronon;
    // The sum is taken in 64 bits, as two large 32-bit counts could overflow. With side 10 there
    // are 100 cells, so 60 fish and 50 sharks are refused.
    if (!inOrder || row.Chronon >= snapshot.Chronon || row.Fish < 0 || row.Sharks < 0 ||
        row.Fish + std::int64_t{row.Sharks} > cells)
      Refuse("history.npy's row " + std::to_string(k / 3) + " is impossible for this ocean",
             "Zeile " + std::to_string(k / 3) + " von history.npy ist für diesen Ozean unmöglich");
    history.push_back(row);
  }
  return history;
}

} // namespace

// The cell vectors must hold side times side values. An empty history is still written, with the
// shape (0, 3).
std::string EncodeSnapshot(const TSnapshot& snapshot) {
  const std::int64_t side = snapshot.Side();
  return WriteZip({
      {"meta.npy", MetaArray(snapshot)},
      {"fish.npy", Array({{"", "|u1"}}, {side, side}, snapshot.Fish)},
      {"sharks.npy", Array({{"", "|u1"}}, {side, side}, snapshot.Sharks)},
      {"hunger.npy", Array({{"", "<i4"}}, {side, side}, snapshot.Hunger)},
      {"history.npy", Array({{"", "<i4"}}, {std::int64_t(snapshot.History.size()), 3},
                            HistoryElements(snapshot.History))},
  });
}

TSnapshot DecodeSnapshot(std::string_view bytes) {
  if (bytes.size() > LargestFile) Refuse("the file is larger than any snapshot", TooLarge);
  const TZipReader zip(bytes);
  // One buffer for all entries, refilled by each ArrayEntry call. It must outlive the arrays that
  // point into it.
  std::string content;
  TSnapshot snapshot = Meta(ArrayEntry(zip, "meta.npy", HeaderRoom, content));
  const std::int64_t side = snapshot.Side();
  const std::uint64_t cells = std::uint64_t(side) * std::uint64_t(side);
  snapshot.Fish = Elements<std::uint8_t>(ArrayEntry(zip, "fish.npy", cells + HeaderRoom, content),
                                         "fish.npy", "|u1", {side, side});
  snapshot.Sharks =
      Elements<std::uint8_t>(ArrayEntry(zip, "sharks.npy", cells + HeaderRoom, content),
                             "sharks.npy", "|u1", {side, side});
  snapshot.Hunger =
      Elements<std::int32_t>(ArrayEntry(zip, "hunger.npy", 4 * cells + HeaderRoom, content),
                             "hunger.npy", "<i4", {side, side});
  // Waits until both sharks and hunger are loaded.
  CheckHunger(snapshot);
  // A file without this entry is accepted and leaves the history empty.
  if (zip.Find("history.npy") != nullptr) {
    const TNpyArray history =
        ArrayEntry(zip, "history.npy", 12 * LargestSnapshotHistory + HeaderRoom, content);
    // Shapes that are not two-dimensional get -1 rows. ReadNpy admits no negative extent, so the
    // comparison in Elements then fails and the file is refused for its shape.
    const std::int64_t rows = history.Shape.size() == 2 ? history.Shape[0] : -1;
    snapshot.History =
        History(Elements<std::int32_t>(history, "history.npy", "<i4", {rows, 3}), snapshot);
  }
  return snapshot;
}

void SaveSnapshot(const std::string& path, const TSnapshot& snapshot) {
  TAtomicFile file(path);
  file.Write(EncodeSnapshot(snapshot));
  // Comes last, once the whole archive is written; an exception before it skips the commit.
  file.Commit();
}

TSnapshot OpenSnapshot(const std::string& path) {
  const TWholeFile file = ReadWholeFile(path, LargestFile);
  // The system's error number travels along, so a caller can tell a file that could not be read
  // from one with bad content, whose Error is 0.
  if (file.Error != 0)
    throw TSnapshotError(path + ": " + std::strerror(file.Error), Unreadable, file.Error);
  if (file.TooLarge)
    throw TSnapshotError(path + ": the file is larger than any snapshot", TooLarge);
  const std::string& bytes = file.Bytes;
  try {
    return DecodeSnapshot(bytes);
  } catch (const TSnapshotError& error) {
    // Puts the path before the English text alone; the German one is passed on unchanged.
    throw TSnapshotError(path + ": " + error.what(), error.German);
  }
}
