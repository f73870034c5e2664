// Conversion of TeX dimensions to twips and reading them from the input.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/dimensions.h"
#include "core/fatal.h"
#include "test_conversion.h"

namespace {

// Each call makes a conversion of its own, so no output or setting carries over from one
// expectation to the next.
int Twips(float size, const char* unit) {
  TestConversion f;
  return DimenToTwips(f.q, size, unit);
}

TEST(DimenToTwips, KnownUnitsTruncate) {
  EXPECT_EQ(Twips(1, "in"), 1445);
  EXPECT_EQ(Twips(1, "cm"), 569);
  EXPECT_EQ(Twips(10, "pt"), 200);
  EXPECT_EQ(Twips(1, "pc"), 240);
  EXPECT_EQ(Twips(1, "dd"), 21);
  EXPECT_EQ(Twips(1, "cc"), 256);
  EXPECT_EQ(Twips(65536, "sp"), 20);
  EXPECT_EQ(Twips(72, "bp"), 1445);
  EXPECT_EQ(Twips(1, "mm"), 56);
  EXPECT_EQ(Twips(0.5f, "in"), 722);
}

// Rounding down would fail here: -1 cm is about -569.06 twips, which would become -570.
TEST(DimenToTwips, NegativeTruncatesTowardsZero) {
  EXPECT_EQ(Twips(-1, "cm"), -569);
  EXPECT_EQ(Twips(-0.5f, "in"), -722);
}

// The cut comes after the multiplication: 210 mm give 11950, while 210 times the 56 twips of a
// single millimetre would be 11760.
TEST(DimenToTwips, DefaultPageSizes) {
  EXPECT_EQ(Twips(210, "mm"), 11950);
  EXPECT_EQ(Twips(297, "mm"), 16900);
  EXPECT_EQ(Twips(15, "cm"), 8535);
  EXPECT_EQ(Twips(20, "cm"), 11381);
}

// C++ leaves the conversion of a float outside int's range undefined, so the value has to be
// limited before it becomes an int.
TEST(DimenToTwips, HugeValuesAreHeldAtTheEndsOfInt) {
  EXPECT_EQ(Twips(1e30f, "in"), INT_MAX);
  EXPECT_EQ(Twips(-1e30f, "in"), INT_MIN);
}

// Units must match whole and by case: "p", "ptx" and "PT" fail although "pt" is known. The line in
// the message comes from the conversion's counter, set to 7 here.
TEST(DimenToTwips, UnknownUnitEndsTheRun) {
  for (const char* unit : {"em", "ex", "PT", "", "p", "ptx"}) {
    TestConversion f;
    f.q.linenumber = 7;
    try {
      DimenToTwips(f.q, 1, unit);
      ADD_FAILURE() << "no error for unit '" << unit << "'";
    } catch (const FatalExit& e) {
      EXPECT_EQ(e.status, 255);
      EXPECT_EQ(f.out.str(), std::string("\nquillet: ERROR: Illegal dimension unit ") + unit +
                                 " at line 7\nProgram aborted\n");
    }
  }
}

TEST(DimenToTwips, TracesUnderDebug) {
  TestConversion f;
  f.q.Debug = 1;
  EXPECT_EQ(DimenToTwips(f.q, 1, "cm"), 569);
  EXPECT_EQ(f.out.str(), "\n>DimenToTwips 1.000000, cm\n<DimenToTwips 569");
}

struct DimensionCase {
  const char* name;
  const char* input;
  bool read;         // a number started there
  float size;        // what it reads (unchanged, 3, when no number starts)
  const char* unit;
  const char* rest;  // what stays in the input
  int lines;         // line feeds counted
};

class ReadDimensionTest : public ::testing::TestWithParam<DimensionCase> {};

TEST_P(ReadDimensionTest, ReadsANumberAndTheNextTwoCharacters) {
  const DimensionCase& c = GetParam();
  TestConversion f(c.input);
  // Both start with marker values. Without a number the size must still be 3, but the unit must
  // have been emptied.
  float size = 3;
  std::string unit = "xx";
  EXPECT_EQ(ReadDimension(f.q, size, unit), c.read);
  EXPECT_FLOAT_EQ(size, c.size);
  EXPECT_EQ(unit, c.unit);
  EXPECT_EQ(f.Rest(), c.rest);
  EXPECT_EQ(f.q.linenumber, 1 + c.lines);
}

// The unit is whatever two characters follow the number, even a blank or a line feed. An "e"
// belongs to the number only if digits follow: "1e2pt" reads 100, "2ex" reads 2. In "-\nx" the
// sign is used up, but the line feed goes back uncounted.
INSTANTIATE_TEST_SUITE_P(Cases, ReadDimensionTest, ::testing::Values(
    DimensionCase{"blanks_then_number_and_unit", "  15cm rest", true, 15, "cm", " rest", 0},
    DimensionCase{"line_feed_sign_decimals", "\n-0.5in", true, -0.5f, "in", "", 1},
    DimensionCase{"no_digit_before_point", ".5pt", true, 0.5f, "pt", "", 0},
    DimensionCase{"blank_belongs_to_unit", "15 cm", true, 15, " c", "m", 0},
    DimensionCase{"line_feed_in_unit_counted", "1\nmm", true, 1, "\nm", "m", 1},
    DimensionCase{"e_without_digits_is_unit", "2ex", true, 2, "ex", "", 0},
    DimensionCase{"exponent_with_digits", "1e2pt", true, 100, "pt", "", 0},
    DimensionCase{"no_number", "=15cm", false, 3, "", "=15cm", 0},
    DimensionCase{"line_feed_given_back_uncounted", "-\nx", false, 3, "", "\nx", 0},
    DimensionCase{"end_inside_unit", "12p", true, 12, "p", "", 0},
    DimensionCase{"end_after_number", "12", true, 12, "", "", 0},
    DimensionCase{"empty_input", "", false, 3, "", "", 0}),
    [](const ::testing::TestParamInfo<DimensionCase>& info) { return std::string(info.param.name); });

// A dimension held in a text is read as if it stood in the input, and the
// input, its position and the line counter are as they were afterwards.
TEST(TextDimensionToTwips, LeavesTheInputAsItWas) {
  TestConversion f("rest");
  f.q.linenumber = 5;
  // The text's own line feed would make the counter 6 if its count were not undone.
  EXPECT_EQ(TextDimensionToTwips(f.q, "\n2cm"), 1138);
  EXPECT_EQ(f.q.linenumber, 5);
  EXPECT_EQ(f.Rest(), "rest");
}

}  // namespace
