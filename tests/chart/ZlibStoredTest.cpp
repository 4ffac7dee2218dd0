// The browser edition stores its PNG data uncompressed, in deflate blocks of at most 65535 bytes:
// zlib, which every PNG reader uses or mirrors, must read it back whole, its checksum included,
// also where the data fills a block exactly or spills into the next one.
#include "ZlibStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::string Inflated(const std::string& stream, std::size_t size) {
  std::string raw(size + 1, '\0'); // room for one byte too many, which would show
  uLongf length = uLongf(raw.size());
  const int result =
      uncompress(reinterpret_cast<Bytef*>(raw.data()), &length,
                 reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
  EXPECT_EQ(result, Z_OK);
  raw.resize(length);
  return raw;
}

class ZlibStored : public testing::TestWithParam<std::size_t> {};

TEST_P(ZlibStored, IsReadBackWholeByZlib) {
  std::string raw(GetParam(), '\0');
  for (std::size_t k = 0; k < raw.size(); ++k) raw[k] = char(k * 7 + k / 251);
  EXPECT_EQ(Inflated(ZlibStream(raw), raw.size()), raw);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZlibStored,
                         testing::Values(0, 1, 65534, 65535, 65536, 2 * 65535, 200'000));

} // namespace
