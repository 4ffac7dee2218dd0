/*
 * Makes the files the snapshot reader must refuse, paired with parts of the English and German
 * messages expected. One small valid file is encoded once and shared. Most cases take it apart,
 * change one thing and pack it again, while a few cut or overwrite the archive's raw bytes. The
 * table holds functions, so a case's file is built when a test calls File, and anew on every call.
 */
#include "BadSnapshotCases.h"

#include "SnapshotFile.h"
#include "SnapshotParts.h"

namespace {

TModelSettings Small() {
  TModelSettings settings;
  settings.FieldSize = 6;
  return settings;
}

// Several cases count on these numbers: side 6 gives 36 cells, and four updates give history rows
// 0 to 3 and leave the ocean at chronon 5. Another side or number of updates means new offsets and
// expected messages in the table.
std::string ValidFile() {
  std::vector<TOceanCensus> rows;
  const TOcean ocean = OceanAfter(Small(), 5, 4, &rows);
  return EncodeSnapshot(CaptureSnapshot(ocean, 5, false, rows));
}

const std::string& Valid() { return ValidSnapshotFile(); }

// The first cell without a shark, as an index into the board's order.
std::size_t EmptyOfSharks() {
  const TSnapshot snapshot = DecodeSnapshot(Valid());
  // The search has no bound of its own: the valid board must keep at least one cell without a
  // shark.
  std::size_t k = 0;
  while (snapshot.Sharks[k] != 0) ++k;
  return k;
}

// The valid file itself stays as it is, since the parts are copies. Packing the changed bytes into
// a new archive lets the reader get as far as the contents, so its message is about the spoilt
// value and not about the zip.
std::string Spoilt(const std::function<void(TSnapshotParts&)>& spoil) {
  TSnapshotParts parts(Valid());
  spoil(parts);
  return parts.File();
}

} // namespace

const std::string& ValidSnapshotFile() {
  // Built on first use, because the tests ask for it while their own globals are still being
  // initialised; a plain global here might not exist yet at that point.
  static const std::string valid = ValidFile();
  return valid;
}

const std::vector<TBadCase>& BadSnapshotCases() {
  // SetMeta overwrites as many bytes as its value has, so the integer types spelled out below must
  // be as wide as the fields: a wider one would run into the next field.
  static const std::vector<TBadCase> cases = {
      {"Empty", [] { return std::string(); }, "no zip archive", "kein Zip-Archiv"},
      {"Text", [] { return std::string("chronon,fish,sharks\n1,2,3\n"); }, "no zip archive",
       "kein Zip-Archiv"},
      {"CutShort", [] { return Valid().substr(0, Valid().size() / 2); }, "no zip archive",
       "kein Zip-Archiv"},
      {"CutInsideEntry",
       [] { return Valid().substr(0, 200) + Valid().substr(Valid().size() - 400); }, "", ""},
      {"NewerFormat", [] { return Spoilt([](auto& p) { p.SetMeta("format", std::uint32_t{2}); }); },
       "format version 2", "Formatversion 2"},
      {"SideTooLarge",
       [] { return Spoilt([](auto& p) { p.SetMeta("side", std::uint32_t{5000}); }); },
       "outside 1..4096", "außerhalb von 1 bis 4096"},
      {"SideNotTheArrays'",
       [] { return Spoilt([](auto& p) { p.SetMeta("side", std::uint32_t{7}); }); }, "wrong shape",
       "hat nicht die Form"},
      {"BreedingTimeTooSmall",
       [] { return Spoilt([](auto& p) { p.SetMeta("fish_breed", std::int32_t{1}); }); },
       "fish_breed is 1, outside 2..", "Brutzeit Fische ist 1, außerhalb von 2 bis"},
      {"FastingTimeTooLarge",
       [] { return Spoilt([](auto& p) { p.SetMeta("starve", std::int32_t{256}); }); },
       "starve is 256", "Fastenzeit ist 256"},
      {"ChrononZero", [] { return Spoilt([](auto& p) { p.SetMeta("chronon", std::int32_t{0}); }); },
       "chronon is 0", "Chronon ist 0"},
      {"FlagNotBoolean",
       [] { return Spoilt([](auto& p) { p.SetMeta("variant2", std::uint8_t{2}); }); },
       "neither 0 nor 1", "weder 0 noch 1"},
      {"GeneratorIncrementEven",
       [] { return Spoilt([](auto& p) { p.SetMeta("generator_increment", std::uint64_t{4}); }); },
       "even", "ist gerade"},
      {"MissingArray", [] { return Spoilt([](auto& p) { p.Remove("sharks.npy"); }); },
       "sharks.npy is missing", "sharks.npy fehlt"},
      {"WrongElementType",
       [] {
         return Spoilt([](auto& p) {
           // Both type names are three characters for one-byte elements, so header length, shape
           // and data size still agree and only the type is wrong.
           p.Change("fish.npy", [](std::string& b) { b.replace(b.find("|u1"), 3, "|i1"); });
         });
       },
       "fish.npy holds elements of the wrong type", "fish.npy enthält Elemente vom falschen Typ"},
      {"HungerWithoutShark",
       [] {
         return Spoilt([](auto& p) {
           p.Change("hunger.npy", [](std::string& b) {
             // Only the first of the element's four bytes is set; the shark array is left alone,
             // so the two arrays contradict each other at this cell.
             b[TSnapshotParts::ElementOffset(b, EmptyOfSharks(), 4)] = 3;
           });
         });
       },
       "no shark is there", "aber dort ist kein Hai"},
      {"FortranOrder",
       [] {
         return Spoilt([](auto& p) {
           // The blank after True keeps the five characters of False, so the header's length and
           // the start of the elements do not move.
           p.Change("fish.npy", [](std::string& b) { b.replace(b.find("False"), 5, "True "); });
         });
       },
       "Fortran order", "Fortran-Reihenfolge"},
      {"ElementsCutShort",
       [] {
         // The header still declares the full shape, now one byte more than there is.
         return Spoilt(
             [](auto& p) { p.Change("hunger.npy", [](std::string& b) { b.pop_back(); }); });
       },
       "do not fill it", "füllen es nicht"},
      {"HeaderNoDict",
       [] {
         return Spoilt([](auto& p) {
           p.Change("meta.npy", [](std::string& b) { b.replace(b.find('{'), 1, "["); });
         });
       },
       "meta.npy: an array header", "in meta.npy: der Kopf eines Arrays"},
      {"ImpossibleHistory",
       [] {
         return Spoilt([](auto& p) {
           p.Change("history.npy", [](std::string& b) {
             // A row is chronon, fish, sharks in four bytes each, so element 1 is row 0's fish.
             b[TSnapshotParts::ElementOffset(b, 1, 4)] = 100; // 100 fish in 36 cells
           });
         });
       },
       "history.npy's row 0 is impossible",
       "Zeile 0 von history.npy ist für diesen Ozean unmöglich"},
      {"HistoryAtItsChronon",
       [] {
         return Spoilt([](auto& p) {
           p.Change("history.npy", [](std::string& b) {
             // Element 9 is 3 * 3 + 0, the chronon of row 3. A row must be older than the ocean,
             // which is itself at chronon 5.
             b[TSnapshotParts::ElementOffset(b, 9, 4)] = 5; // the last row's chronon, the ocean's
           });
         });
       },
       "history.npy's row 3 is impossible", "Zeile 3 von history.npy"},
      {"Bomb",
       [] {
         // The central directory's content size of the first entry, meta.npy, says 2 GiB.
         std::string bomb = Valid();
         const std::size_t first = bomb.find("PK\x01\x02");
         // The size field lies 24 bytes into a central directory record, low byte first: 00 00 00
         // 7f reads as 0x7f000000. The explicit length 4 is needed because the literal starts with
         // a zero byte, which would otherwise end the string.
         bomb.replace(first + 24, 4, std::string("\x00\x00\x00\x7f", 4));
         return bomb;
       },
       "claims", "mehr als er in einem gespeicherten Ozean haben kann"},
  };
  return cases;
}
