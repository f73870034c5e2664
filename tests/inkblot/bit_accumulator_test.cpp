#include "bit_accumulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string StoreBits(BitAccumulator& acc, const std::string& bits) {
  std::ostringstream out;
  for (char b : bits) StoreBit(acc, b - '0', out);
  return out.str();
}

TEST(StoreBit, PacksMostSignificantBitFirst) {
  BitAccumulator acc;
  EXPECT_EQ(StoreBits(acc, "10100000"), "a0");
  EXPECT_EQ(StoreBits(acc, "00000101"), "05");  // leading zero kept
  EXPECT_EQ(StoreBits(acc, "11111111"), "ff");
  EXPECT_EQ(acc.the_count, 24);
}

TEST(StoreBit, WritesNothingUntilTheEighthBit) {
  BitAccumulator acc;
  EXPECT_EQ(StoreBits(acc, "1111111"), "");
  EXPECT_EQ(acc.the_bit_count, 7);
  EXPECT_EQ(StoreBits(acc, "0"), "fe");
  EXPECT_EQ(acc.the_bit_count, 0);
}

TEST(StoreBit, ReturnsTheCountAndResetsOnNegative) {
  BitAccumulator acc;
  std::ostringstream out;
  EXPECT_EQ(StoreBit(acc, 1, out), 1);
  EXPECT_EQ(StoreBit(acc, 1, out), 2);
  EXPECT_EQ(StoreBit(acc, -1, out), 0);
  EXPECT_EQ(acc.the_count, 0);
  EXPECT_EQ(acc.the_bit_count, 0);
  EXPECT_EQ(acc.the_character, 0);
  // The half-built byte is dropped: the next eight bits make a fresh byte.
  EXPECT_EQ(StoreBits(acc, "00000001"), "01");
  EXPECT_EQ(out.str(), "");
}

// Zero runs must give the same bytes and count as storing the bits one by
// one, whatever the position in the byte they start at.
TEST(StoreZeroBits, MatchesBitByBitStoring) {
  for (int lead = 0; lead < 8; ++lead) {
    for (long count : {0L, 1L, 7L, 8L, 9L, 16L, 65535L, 65536L + 3}) {
      BitAccumulator fast;
      BitAccumulator slow;
      const std::string prefix(static_cast<std::size_t>(lead), '1');
      std::ostringstream fast_out;
      std::ostringstream slow_out;
      fast_out << StoreBits(fast, prefix);
      slow_out << StoreBits(slow, prefix);
      EXPECT_EQ(StoreZeroBits(fast, count, fast_out), lead + count);
      for (long i = 0; i < count; ++i) StoreBit(slow, 0, slow_out);
      EXPECT_EQ(fast_out.str(), slow_out.str()) << "lead " << lead << " count " << count;
      EXPECT_EQ(fast.the_bit_count, slow.the_bit_count);
      EXPECT_EQ(fast.the_character, slow.the_character);
    }
  }
}

}  // namespace
