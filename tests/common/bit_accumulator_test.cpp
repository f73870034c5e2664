// The bit packer of the one-bit pictures, and the hexadecimal text of their
// rows.
#include "bit_accumulator.h"

#include <gtest/gtest.h>

#include <string>

#include "hex_text.h"

namespace {

// The hexadecimal text of the bytes that storing `bits` ("0" and "1") finishes.
std::string StoreBits(BitAccumulator& acc, const std::string& bits) {
  std::string bytes;
  for (char b : bits) StoreBit(acc, b - '0', bytes);
  std::string hex;
  AppendHex(hex, bytes);
  return hex;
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
  std::string bytes;
  EXPECT_EQ(StoreBit(acc, 1, bytes), 1);
  EXPECT_EQ(StoreBit(acc, 1, bytes), 2);
  EXPECT_EQ(StoreBit(acc, -1, bytes), 0);
  EXPECT_EQ(acc.the_count, 0);
  EXPECT_EQ(acc.the_bit_count, 0);
  EXPECT_EQ(acc.the_character, 0);
  // The half-built byte is dropped: the next eight bits make a fresh byte.
  EXPECT_EQ(StoreBits(acc, "00000001"), "01");
  EXPECT_EQ(bytes, "");
}

// Zero runs must give the same bytes and count as storing the bits one by
// one, whatever the position in the byte they start at.
TEST(StoreZeroBits, MatchesBitByBitStoring) {
  for (int lead = 0; lead < 8; ++lead) {
    for (long count : {0L, 1L, 7L, 8L, 9L, 16L, 65535L, 65536L + 3}) {
      BitAccumulator fast;
      BitAccumulator slow;
      const std::string prefix(static_cast<std::size_t>(lead), '1');
      std::string fast_out;
      std::string slow_out;
      for (char b : prefix) StoreBit(fast, b - '0', fast_out);
      for (char b : prefix) StoreBit(slow, b - '0', slow_out);
      EXPECT_EQ(StoreZeroBits(fast, count, fast_out), lead + count);
      for (long i = 0; i < count; ++i) StoreBit(slow, 0, slow_out);
      EXPECT_EQ(fast_out, slow_out) << "lead " << lead << " count " << count;
      EXPECT_EQ(fast.the_bit_count, slow.the_bit_count);
      EXPECT_EQ(fast.the_character, slow.the_character);
    }
  }
}

// Row pixels from any first pixel, flipped or not, give the bits of the row
// one by one: the whole-byte copy must not shift, flip or drop any of them.
TEST(StoreRowBits, MatchesBitByBitStoring) {
  const unsigned char row[] = {0xa5, 0x0f, 0xc3, 0x81};
  for (int lead : {0, 3}) {
    for (int first = 0; first < 32; ++first) {
      for (int count = 0; first + count <= 32; ++count) {
        for (int flip : {0, 1}) {
          BitAccumulator fast;
          BitAccumulator slow;
          std::string fast_out;
          std::string slow_out;
          for (int i = 0; i < lead; ++i) StoreBit(fast, 1, fast_out), StoreBit(slow, 1, slow_out);
          StoreRowBits(fast, row, first, count, flip, fast_out);
          for (int x = first; x < first + count; ++x) {
            StoreBit(slow, ((row[x / 8] >> (7 - x % 8)) & 1) ^ flip, slow_out);
          }
          ASSERT_EQ(fast_out, slow_out) << lead << " " << first << " " << count << " " << flip;
          ASSERT_EQ(fast.the_count, slow.the_count);
          ASSERT_EQ(fast.the_character, slow.the_character);
        }
      }
    }
  }
}

TEST(StoreRowBits, CopiesAlignedBytesAsTheyAreOrInverted) {
  const unsigned char row[] = {0x12, 0xfe, 0x80};
  BitAccumulator acc;
  std::string bytes;
  StoreRowBits(acc, row, 0, 17, 0, bytes);
  EXPECT_EQ(bytes, "\x12\xfe");
  EXPECT_EQ(acc.the_count, 17);
  EXPECT_EQ(acc.the_bit_count, 1);
  StoreZeroBits(acc, 7, bytes);
  EXPECT_EQ(bytes, std::string("\x12\xfe\x80", 3));
  bytes.clear();
  StoreBit(acc, -1, bytes);
  StoreRowBits(acc, row, 8, 8, 1, bytes);
  EXPECT_EQ(bytes, std::string("\x01", 1));
}

TEST(AppendHex, TwoLowercaseDigitsAByteWithoutLineEnds) {
  std::string out = "<";
  AppendHex(out, std::string("\x00\x0f\xf0\xff\x5a", 5));
  EXPECT_EQ(out, "<000ff0ff5a");
}

}  // namespace
