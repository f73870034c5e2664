// Where a run of plain text ends: every byte value at every place of a block
// of sixteen and beyond, with and without single blanks, against the rule
// written out by hand: printable ASCII but the bytes with rules of their own.
#include <gtest/gtest.h>

#include <string>

#include "core/plain_text.h"

namespace {

// The printable bytes with rules of their own, as the scanner lists them.
bool HasARule(int c) { return std::string("%\\{}$&~\"'`-<>^_").find(static_cast<char>(c)) != std::string::npos; }
bool Plain(int c) { return c > ' ' && c < 0x7f && !HasARule(c); }

size_t RunEnd(const std::string& text, size_t from, bool single_blanks) {
  return PlainRunEnd(text.c_str(), text.size(), from, single_blanks);
}

TEST(PlainBytes, AreThePrintableBytesWithoutARule) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(kPlain.is[c], Plain(c)) << c;
  EXPECT_FALSE(kPlain.is[0]);  // the closing zero ends every run
  EXPECT_TRUE(kPlain.is['|']);
  EXPECT_TRUE(kPlain.is['=']);
  EXPECT_TRUE(kPlain.is['?']);
  EXPECT_TRUE(kPlain.is['y']);
  EXPECT_TRUE(kPlain.is['#']);
}

// One byte of every value at every place of the first forty: the run stops
// there exactly when the byte is not plain.
TEST(PlainRunEnd, StopsAtEveryByteThatIsNotPlain) {
  for (int c = 0; c < 256; ++c) {
    for (size_t at = 0; at < 40; ++at) {
      std::string text(48, 'w');
      text[at] = static_cast<char>(c);
      const size_t expected = Plain(c) ? text.size() : at;
      EXPECT_EQ(RunEnd(text, 0, false), expected) << "byte " << c << " at " << at;
      if (c != ' ') {
        EXPECT_EQ(RunEnd(text, 0, true), expected) << "byte " << c << " at " << at;
      }
    }
  }
}

// A blank joins when a plain byte follows it: not before another blank, a
// byte with a rule, or the end.
TEST(PlainRunEnd, JoinsSingleBlanksBetweenPlainBytes) {
  for (size_t at = 0; at < 40; ++at) {
    std::string one(48, 'w');
    one[at] = ' ';
    EXPECT_EQ(RunEnd(one, 0, true), one.size()) << at;
    EXPECT_EQ(RunEnd(one, 0, false), at) << at;

    std::string two = one;
    two[at + 1] = ' ';
    EXPECT_EQ(RunEnd(two, 0, true), at) << at;

    std::string before_rule = one;
    before_rule[at + 1] = '{';
    EXPECT_EQ(RunEnd(before_rule, 0, true), at) << at;
  }
  EXPECT_EQ(RunEnd("ab ", 0, true), 2u);
  EXPECT_EQ(RunEnd(std::string(20, 'w') + " ", 0, true), 20u);
  EXPECT_EQ(RunEnd(std::string(16, 'w') + " x", 0, true), 18u);
}

TEST(PlainRunEnd, StartsWhereItIsToldAndStopsAtTheEnd) {
  const std::string text = "{ab cd-ef}";
  EXPECT_EQ(RunEnd(text, 1, true), 6u);
  EXPECT_EQ(RunEnd(text, 7, true), 9u);
  EXPECT_EQ(RunEnd(text, 1, false), 3u);
  EXPECT_EQ(RunEnd("", 0, true), 0u);
  EXPECT_EQ(RunEnd("abc", 3, true), 3u);
  // A zero byte inside the text ends the run like the closing one.
  EXPECT_EQ(RunEnd(std::string("abc\0def", 7), 0, true), 3u);
  // Words and blanks longer than any block, up to a brace.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  words += "x}";
  EXPECT_EQ(RunEnd(words, 0, true), words.size() - 1);
}

}  // namespace
