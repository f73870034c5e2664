// Large blocks: growing keeps the bytes written, across the step from a
// small block to a mapping of its own and across remappings of it.
#include "large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

// Byte i of the pattern; a block holds it in its first `n` bytes.
char PatternByte(std::size_t i) { return static_cast<char>((i * 7919u) >> 3); }
void Fill(char* data, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) data[i] = PatternByte(i);
}
bool HoldsPattern(const char* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (data[i] != PatternByte(i)) return false;
  }
  return true;
}

TEST(GrowingBlock, GrowingKeepsTheBytesWritten) {
  GrowingBlock block;
  EXPECT_EQ(block.capacity(), 0u);
  std::size_t written = 0;
  // Small sizes, the step to a large block, and large ones remapped.
  for (const std::size_t want : {std::size_t{1}, std::size_t{4096}, std::size_t{3} << 20,
                                 (std::size_t{4} << 20) + 1, std::size_t{9} << 20, std::size_t{40} << 20}) {
    block.Resize(want, written);
    ASSERT_GE(block.capacity(), want);
    ASSERT_TRUE(HoldsPattern(block.data(), written)) << want;
    Fill(block.data(), written, want);
    written = want;
  }
  // Asking for less, or for what it holds, keeps the block where it is.
  char* const at = block.data();
  block.Resize(10, written);
  block.Resize(block.capacity(), written);
  EXPECT_EQ(block.data(), at);
  EXPECT_TRUE(HoldsPattern(block.data(), written));
}

TEST(GrowingBlock, MovesHandOverTheBlock) {
  GrowingBlock large;
  large.Resize(std::size_t{5} << 20, 0);
  Fill(large.data(), 0, 100);
  GrowingBlock taken(std::move(large));
  EXPECT_EQ(large.data(), nullptr);
  EXPECT_EQ(large.capacity(), 0u);
  EXPECT_TRUE(HoldsPattern(taken.data(), 100));
  GrowingBlock small;
  small.Resize(64, 0);
  small = std::move(taken);
  EXPECT_TRUE(HoldsPattern(small.data(), 100));
  // The one left empty grows afresh.
  taken.Resize(16, 0);
  EXPECT_GE(taken.capacity(), 16u);
}

// The advice leaves the memory as it was, for blocks of any size and place.
TEST(AdviseHugePages, LeavesTheBytesAsTheyWere) {
  GrowingBlock block;
  block.Resize(std::size_t{12} << 20, 0);
  Fill(block.data(), 0, block.capacity());
  AdviseHugePages(block.data() + 3, block.capacity() - 3);
  AdviseHugePages(block.data() + 1, 100);
  EXPECT_TRUE(HoldsPattern(block.data(), block.capacity()));
}

}  // namespace
