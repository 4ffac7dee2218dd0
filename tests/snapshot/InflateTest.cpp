// The snapshot's own deflate decoder and CRC-32 against zlib's: every kind of block zlib makes,
// on data from random to all zeros, and the streams that must be refused.
#include "Inflate.h"

#include "Crc32.h"
#include "SnapshotError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

using testing::HasSubstr;

// Window bits of -15 make zlib write a raw deflate stream, without its own header and trailing
// checksum, which is the form zip entries hold.
std::string Deflated(const std::string& raw, int level, int strategy) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
  // deflateBound is the worst case for these settings, so a single deflate call with Z_FINISH has
  // room to reach Z_STREAM_END; the excess is cut off afterwards.
  std::string out(deflateBound(&stream, raw.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Bytes drawn from few values (as an ocean's counters are), with runs of zeros between.
std::string Sample(std::size_t size, int values, unsigned seed) {
  // The standard fixes this generator's sequence, and taking remainders instead of using a library
  // distribution keeps the bytes the same with every standard library.
  std::mt19937 random(seed);
  std::string raw(size, '\0');
  for (std::size_t k = 0; k < size; ++k)
    if (random() % 3 != 0) raw[k] = static_cast<char>(random() % values);
  return raw;
}

struct TStreamCase {
  const char* Name;
  std::string Raw;
  int Level;
  int Strategy;
};

// Level 0 only stores, and 200,000 bytes need at least four blocks since one holds at most 65,535.
// Z_RLE matches only at distance 1, so the long run of zeros makes the decoder copy bytes it has
// just written.
const TStreamCase StreamCases[] = {
    {"Empty", "", 6, Z_DEFAULT_STRATEGY},
    {"OneByte", "x", 6, Z_DEFAULT_STRATEGY},
    {"StoredBlocks", Sample(200'000, 256, 1), 0, Z_DEFAULT_STRATEGY},
    {"FixedCodes", Sample(50'000, 7, 2), 6, Z_FIXED},
    {"DynamicCodes", Sample(300'000, 7, 3), 2, Z_DEFAULT_STRATEGY},
    {"BestCompression", Sample(300'000, 13, 4), 9, Z_DEFAULT_STRATEGY},
    {"HuffmanOnly", Sample(100'000, 200, 5), 6, Z_HUFFMAN_ONLY},
    {"RunLengths", std::string(1'000'000, '\0'), 6, Z_RLE},
    {"Random", Sample(100'000, 256, 6), 6, Z_DEFAULT_STRATEGY},
};

class InflateTest : public testing::TestWithParam<TStreamCase> {};

TEST_P(InflateTest, GivesWhatZlibCompressed) {
  const TStreamCase& c = GetParam();
  // Compared inside EXPECT_TRUE, so a mismatch does not print up to a million bytes.
  EXPECT_TRUE(Inflate(Deflated(c.Raw, c.Level, c.Strategy), c.Raw.size()) == c.Raw);
  EXPECT_EQ(Crc32(c.Raw), crc32(0, reinterpret_cast<const Bytef*>(c.Raw.data()), c.Raw.size()));
}

INSTANTIATE_TEST_SUITE_P(Streams, InflateTest, testing::ValuesIn(StreamCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TBrokenCase {
  const char* Name;
  std::function<std::string(std::string)> Spoil;
  // Added to the true size to give the size Inflate is told to expect: with 20,000 bytes, -1
  // announces 19,999 and the stream yields one too many.
  int SizeChange;
  const char* Problem;
};

// Deflate reads bits from the lowest up, so 0x07 is a final block of the reserved type 3. The
// stored block gives length 5 with a zero complement where 0xFFFA belongs; its explicit count of 5
// keeps the zero bytes in the string.
const TBrokenCase BrokenCases[] = {
    {"CutShort", [](std::string s) { return s.substr(0, s.size() / 2); }, 0, "cut short"},
    {"Empty", [](std::string) { return std::string(); }, 0, "cut short"},
    {"MoreThanListed", [](std::string s) { return s; }, -1, "more than its listed size"},
    {"FewerThanListed", [](std::string s) { return s; }, +1, "fewer bytes"},
    {"UnknownBlock", [](std::string) { return std::string("\x07"); }, 0, "unknown kind"},
    {"StoredLengthUnchecked", [](std::string) { return std::string("\x01\x05\x00\x00\x00", 5); }, 0,
     "fails its check"},
    {"Garbage", [](std::string) { return std::string("\xFC\xFF\xFF\xFF\xFF\xFF\xFF", 7); }, 0,
     "damaged"},
};

class BrokenStreamTest : public testing::TestWithParam<TBrokenCase> {};

TEST_P(BrokenStreamTest, IsRefused) {
  const std::string raw = Sample(20'000, 5, 7);
  const std::string spoilt = GetParam().Spoil(Deflated(raw, 6, Z_DEFAULT_STRATEGY));
  try {
    // A change of -1 wraps when converted to the unsigned size, and the sum wraps back to one
    // less.
    Inflate(spoilt, raw.size() + GetParam().SizeChange);
    FAIL() << "taken";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().Problem));
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, BrokenStreamTest, testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
