// Files that are no snapshot, or a spoilt one: each refused with a message that says what is
// wrong, and nothing of them taken.
#include "SnapshotError.h"
#include "SnapshotFile.h"
#include "SnapshotParts.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

TModelSettings Small() {
  TModelSettings settings;
  settings.FieldSize = 6;
  return settings;
}

std::string ValidFile() {
  std::vector<TOceanCensus> rows;
  const TOcean ocean = OceanAfter(Small(), 5, 4, &rows);
  return EncodeSnapshot(CaptureSnapshot(ocean, 5, false, rows));
}

const std::string Valid = ValidFile();

// The first cell without a shark, as an index into the board's order.
std::size_t EmptyOfSharks() {
  const TSnapshot snapshot = DecodeSnapshot(Valid);
  std::size_t k = 0;
  while (snapshot.Sharks[k] != 0) ++k;
  return k;
}

struct TBadCase {
  const char* Name;
  std::function<std::string()> File;
  const char* Problem;
};

std::string Spoilt(const std::function<void(TSnapshotParts&)>& spoil) {
  TSnapshotParts parts(Valid);
  spoil(parts);
  return parts.File();
}

const TBadCase BadCases[] = {
    {"Empty", [] { return std::string(); }, "no zip archive"},
    {"Text", [] { return std::string("chronon,fish,sharks\n1,2,3\n"); }, "no zip archive"},
    {"CutShort", [] { return Valid.substr(0, Valid.size() / 2); }, "no zip archive"},
    {"CutInsideEntry", [] { return Valid.substr(0, 200) + Valid.substr(Valid.size() - 400); }, ""},
    {"NewerFormat", [] { return Spoilt([](auto& p) { p.SetMeta("format", std::uint32_t{2}); }); },
     "format version 2"},
    {"SideTooLarge", [] { return Spoilt([](auto& p) { p.SetMeta("side", std::uint32_t{5000}); }); },
     "outside 1..4096"},
    {"SideNotTheArrays'",
     [] { return Spoilt([](auto& p) { p.SetMeta("side", std::uint32_t{7}); }); }, "wrong shape"},
    {"BreedingTimeTooSmall",
     [] { return Spoilt([](auto& p) { p.SetMeta("fish_breed", std::int32_t{1}); }); },
     "fish_breed is 1, outside 2.."},
    {"FastingTimeTooLarge",
     [] { return Spoilt([](auto& p) { p.SetMeta("starve", std::int32_t{256}); }); },
     "starve is 256"},
    {"ChrononZero", [] { return Spoilt([](auto& p) { p.SetMeta("chronon", std::int32_t{0}); }); },
     "chronon is 0"},
    {"FlagNotBoolean",
     [] { return Spoilt([](auto& p) { p.SetMeta("variant2", std::uint8_t{2}); }); },
     "neither 0 nor 1"},
    {"GeneratorIncrementEven",
     [] { return Spoilt([](auto& p) { p.SetMeta("generator_increment", std::uint64_t{4}); }); },
     "even"},
    {"MissingArray", [] { return Spoilt([](auto& p) { p.Remove("sharks.npy"); }); },
     "sharks.npy is missing"},
    {"WrongElementType",
     [] {
       return Spoilt([](auto& p) {
         p.Change("fish.npy", [](std::string& b) { b.replace(b.find("|u1"), 3, "|i1"); });
       });
     },
     "fish.npy holds elements of the wrong type"},
    {"HungerWithoutShark",
     [] {
       return Spoilt([](auto& p) {
         p.Change("hunger.npy", [](std::string& b) {
           b[TSnapshotParts::ElementOffset(b, EmptyOfSharks(), 4)] = 3;
         });
       });
     },
     "no shark is there"},
    {"FortranOrder",
     [] {
       return Spoilt([](auto& p) {
         p.Change("fish.npy", [](std::string& b) { b.replace(b.find("False"), 5, "True "); });
       });
     },
     "Fortran order"},
    {"ElementsCutShort",
     [] {
       return Spoilt([](auto& p) { p.Change("hunger.npy", [](std::string& b) { b.pop_back(); }); });
     },
     "do not fill it"},
    {"HeaderNoDict",
     [] {
       return Spoilt([](auto& p) {
         p.Change("meta.npy", [](std::string& b) { b.replace(b.find('{'), 1, "["); });
       });
     },
     "meta.npy: an array header"},
    {"ImpossibleHistory",
     [] {
       return Spoilt([](auto& p) {
         p.Change("history.npy", [](std::string& b) {
           b[TSnapshotParts::ElementOffset(b, 1, 4)] = 100; // 100 fish in 36 cells
         });
       });
     },
     "history.npy's row 0 is impossible"},
};

class BadSnapshotTest : public testing::TestWithParam<TBadCase> {};

TEST_P(BadSnapshotTest, IsRefusedSayingWhy) {
  try {
    DecodeSnapshot(GetParam().File());
    FAIL() << "taken as a snapshot";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().Problem));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSnapshotTest, testing::ValuesIn(BadCases), [](const auto& info) {
  std::string name = info.param.Name;
  std::erase(name, '\'');
  return name;
});

// Sizes a file claims are not believed: an entry that says it inflates to more than any
// snapshot's, or that inflates to more than it says, is refused before the memory is taken.
TEST(BadSnapshotTest, BombIsRefusedBeforeItInflates) {
  // The central directory's content size of the first entry, meta.npy, says 2 GiB.
  std::string bomb = Valid;
  const std::size_t first = bomb.find("PK\x01\x02");
  ASSERT_NE(first, std::string::npos);
  bomb[first + 24] = '\x00';
  bomb[first + 25] = '\x00';
  bomb[first + 26] = '\x00';
  bomb[first + 27] = '\x7f'; // meta.npy claims 2 GiB
  try {
    DecodeSnapshot(bomb);
    FAIL() << "taken as a snapshot";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr("claims"));
  }
}

TEST(BadSnapshotTest, DamagedEntryFailsItsCheckSum) {
  std::string damaged = Valid;
  // The last byte of the first entry's name is followed by its stored data; meta.npy is stored
  // deflated or not, either way a flipped byte in it is caught.
  const std::size_t data = damaged.find("meta.npy") + 8;
  damaged[data + 20] ^= 0x5A;
  EXPECT_THROW(DecodeSnapshot(damaged), TSnapshotError);
}

TEST(BadSnapshotTest, OpenNamesTheFile) {
  const std::string path = testing::TempDir() + "no-snapshot.npz";
  std::ofstream(path) << "not a snapshot";
  try {
    OpenSnapshot(path);
    FAIL() << "taken as a snapshot";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path + ": the file is no zip archive"));
  }
  EXPECT_THROW(OpenSnapshot(path + ".missing"), TSnapshotError);
}

} // namespace
