/*
 * Checks the building blocks of a version stamp from the bottom up: blank-filled text of fixed
 * length, the reading and writing of a revision number, the month names, and last the finished
 * line that joins them. The expected values pin exact characters, blanks included, because cut or
 * padded text would show in the stamped header.
 */
#include <gtest/gtest.h>

#include <limits>

#include "fixed_text.h"
#include "revision.h"
#include "stamp_line.h"

namespace {

TEST(FixedText, IsCutAndBlankFilledToItsLength) {
  EXPECT_EQ(FixedText(5, "ab").chars, "ab   ");
  EXPECT_EQ(FixedText(3, "abcdef").chars, "abc");
  // Blanks inside the text count towards the length, the fill after it does not.
  EXPECT_EQ(TrimmedLength(FixedText(6, "a b ")), 3u);
  EXPECT_EQ(TrimmedLength(FixedText(4, "")), 0u);
  EXPECT_EQ(Trimmed(FixedText(6, " a b ")), " a b");
}

// The target has four places, so "ab" leaves room for two more characters; cut is set only when a
// nonblank character is lost.
TEST(Append, CopiesAfterTheLastNonBlank) {
  const struct {
    const char* a;
    const char* b;
    const char* result;
    bool cut;
  } cases[] = {
      {"ab  ", "c", "abc ", false},
      {"ab  ", " c", "ab c", false},
      {"ab  ", "cdef", "abcd", true},   // what does not fit is cut
      {"ab  ", "cd  ", "abcd", false},  // cutting blanks loses nothing
      {"abcd", "e", "abcd", true},      // no blank left: nothing happens
      {"    ", "xy", "xy  ", false},
  };
  for (const auto& c : cases) {
    FixedText a(4, c.a);
    Append(a, c.b);
    EXPECT_EQ(a.chars, c.result) << c.a << "+" << c.b;
    EXPECT_EQ(a.cut, c.cut) << c.a << "+" << c.b;
  }
}

TEST(Squeeze, RemovesEveryBlank) {
  FixedText text(10, "  1. 0 2");
  Squeeze(text);
  EXPECT_EQ(text.chars, "1.02      ");
}

// Without a decimal point the last six digits are decimals: "101" reads as 101/1000000 = 0.000101,
// and "15-1" as 0.000015 times 10 to the power -1.
TEST(ReadRevision, ReadsTheFirstEightCharactersAsADecimal) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.01", 1.01f},      {" 1. 0 1 ", 1.01f}, {"101", 0.000101f},  {"1", 0.000001f},
      {"", 0.0f},           {"   ", 0.0f},       {"-2.5", -2.5f},     {"+.5", 0.5f},
      {"1.5E1", 15.0f},     {"1.5d+1", 15.0f},   {"15-1", 0.0000015f}, {"1.091234567", 1.091234f},
      {"2.", 2.0f},
  };
  for (const auto& c : cases) {
    const std::optional<float> value = ReadRevision(c.text);
    // Stops the test here, since an empty optional must not be dereferenced below.
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_FLOAT_EQ(*value, c.value) << c.text;
  }
}

// Only blanks are skipped, so a tab is refused, as is an exponent letter without digits.
TEST(ReadRevision, RefusesWhatIsNotANumber) {
  for (const char* text : {"1.x", "abc", ".", "+", "1.0.1", "1E", "1E+", "1,5", "\t1.0"}) {
    EXPECT_FALSE(ReadRevision(text).has_value()) << text;
  }
}

TEST(FormatRevision, TwoDecimalsWithoutBlanks) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.02f, "1.02"}, {1.09f + 0.01f, "1.10"}, {9.99f + 0.01f, "10.00"}, {0.0f, "0.00"},
      {99999.99f, "99999.99"}, {-9999.99f, "-9999.99"}, {0.010101f, "0.01"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRevision(c.value).value_or("none"), c.text);
}

// With two decimals, 100000.00 and -10000.00 both need nine characters.
TEST(FormatRevision, RefusesWhatDoesNotFitEightCharacters) {
  for (float value : {100000.0f, -10000.0f, 1e30f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(FormatRevision(value).has_value()) << value;
  }
}

TEST(MonthName, TwelveCharactersWithALeadingBlank) {
  const char* const names[] = {" January    ", " February   ", " March      ", " April      ",
                               " May        ", " June       ", " July       ", " August     ",
                               " September  ", " October    ", " November   ", " December   "};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthName(month), names[month - 1]);
  for (int month : {0, 13, -1}) EXPECT_EQ(MonthName(month), " ??????     ");
}

TEST(BuildStampLine, FollowsTheHeadWithRevisionDateAndTime) {
  ClockTime now;
  now.year = 1998;
  now.month = 11;
  now.day = 9;
  now.hour = 8;
  now.minute = 5;
  now.second = 3;
  const FixedText line = BuildStampLine("...revision: ", "1.02", now);
  EXPECT_EQ(Trimmed(line), "...revision: 1.02, date: 9 November 1998- 08:05:03 \";");
  EXPECT_FALSE(line.cut);
  // Month 0 gives question marks in place of a name, and the rest of the line is still built.
  now.month = 0;  // a clock outside the month table
  EXPECT_EQ(Trimmed(BuildStampLine("r: ", "1.02", now)),
            "r: 1.02, date: 9 ?????? 1998- 08:05:03 \";");
}

}  // namespace
