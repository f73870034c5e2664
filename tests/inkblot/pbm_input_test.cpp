#include "pbm_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// What ReadDecimal makes of a text: the result, the value (-99 when left
// alone) and the byte that is read next (-1 at end).
struct DecimalCase {
  const char* text;
  bool read;
  int value;
  int next;
};

TEST(ReadDecimal, ReadsAsPercentDDoes) {
  const DecimalCase cases[] = {
      {"150 40", true, 150, ' '},
      {" \t\r\n\v\f42\n", true, 42, '\n'},  // every kind of white space is skipped
      {"+7x", true, 7, 'x'},
      {"-3", true, -3, -1},
      {"007", true, 7, -1},
      {"# comment\n", false, -99, '#'},  // a comment is not skipped
      {"", false, -99, -1},
      {"   ", false, -99, -1},
      {"-x", false, -99, 'x'},  // the sign is used up, as by scanf
      {"99999999999 5", true, 2147483647, ' '},
      {"-99999999999", true, -2147483647 - 1, -1},
      {"2147483647", true, 2147483647, -1},
      {"-2147483648", true, -2147483647 - 1, -1},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    PbmInput pbm(in);
    int value = -99;
    EXPECT_EQ(ReadDecimal(pbm, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(pbm.Get(), c.next) << c.text;
  }
}

TEST(PbmInput, ReturnsBytesAsUnsignedAndGivesOneBack) {
  std::istringstream in(std::string("\xff\x00\x80", 3));
  PbmInput pbm(in);
  EXPECT_EQ(pbm.Get(), 0xff);
  EXPECT_EQ(pbm.Get(), 0x00);
  pbm.Unget(0x00);
  EXPECT_EQ(pbm.Get(), 0x00);
  EXPECT_EQ(pbm.Get(), 0x80);
  EXPECT_EQ(pbm.Get(), -1);
  EXPECT_EQ(pbm.Get(), -1);
}

TEST(IgnoreTo, SkipsThroughTheByteOrFailsAtEnd) {
  std::istringstream in("rest of line\nnext");
  PbmInput pbm(in);
  EXPECT_TRUE(IgnoreTo(pbm, '\n'));
  EXPECT_EQ(pbm.Get(), 'n');
  EXPECT_FALSE(IgnoreTo(pbm, '\n'));
  EXPECT_EQ(pbm.Get(), -1);
}

}  // namespace
