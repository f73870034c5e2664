// Where a run of plain text ends: every byte value at every place of a block
// of sixteen or thirty-two and beyond, with and without single blanks,
// against the rule written out by hand: printable ASCII but the bytes with
// rules of their own.  Every scan the processor has (a byte at a time, and
// the shuffles of 16 and 32 bytes) must find the same end.
#include <gtest/gtest.h>

#include <string>

#include "core/plain_text.h"

namespace {

// The printable bytes with rules of their own, as the scanner lists them.
bool HasARule(int c) { return std::string("%\\{}$&~\"'`-<>^_").find(static_cast<char>(c)) != std::string::npos; }
bool Plain(int c) { return c > ' ' && c < 0x7f && !HasARule(c); }

// The end PlainRunEnd finds; each scan must find the same.
size_t RunEnd(const std::string& text, size_t from, bool single_blanks) {
  const size_t end = PlainRunEnd(text.c_str(), text.size(), from, single_blanks);
  for (PlainScan scan : {PlainScan::kByteByByte, PlainScan::kSsse3, PlainScan::kAvx2}) {
    if (!PlainScanAvailable(scan)) continue;
    EXPECT_EQ(PlainRunEndBy(scan, text.c_str(), text.size(), from, single_blanks), end)
        << "scan " << static_cast<int>(scan) << " from " << from;
  }
  return end;
}

TEST(PlainScan, TheByteByByteScanIsAlwaysThere) {
  EXPECT_TRUE(PlainScanAvailable(PlainScan::kByteByByte));
#if defined(__x86_64__)
  // Every x86-64 processor this runs on in practice has SSSE3.
  EXPECT_TRUE(PlainScanAvailable(PlainScan::kSsse3));
#endif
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

// One byte of every value at every place after the first, up to forty: the
// run that goes on after byte 0 stops there exactly when the byte is not
// plain (a blank joins under single_blanks, see below).
TEST(PlainRunEnd, StopsAtEveryByteThatIsNotPlain) {
  for (int c = 0; c < 256; ++c) {
    for (size_t at = 1; at <= 72; ++at) {
      std::string text(80, 'w');
      text[at] = static_cast<char>(c);
      const size_t expected = Plain(c) ? text.size() : at;
      EXPECT_EQ(RunEnd(text, 1, false), expected) << "byte " << c << " at " << at;
      if (c != ' ') {
        EXPECT_EQ(RunEnd(text, 1, true), expected) << "byte " << c << " at " << at;
      }
    }
  }
}

// A blank joins when a plain byte stands before it: it is written as it
// stands; a blank after it, or after a byte with a rule, is not.
TEST(PlainRunEnd, JoinsABlankRightAfterAPlainByte) {
  for (size_t at = 1; at < 72; ++at) {
    std::string one(80, 'w');
    one[at] = ' ';
    EXPECT_EQ(RunEnd(one, 1, true), one.size()) << at;
    EXPECT_EQ(RunEnd(one, 1, false), at) << at;

    std::string two = one;
    two[at + 1] = ' ';
    EXPECT_EQ(RunEnd(two, 1, true), at + 1) << at;

    std::string before_rule = one;
    before_rule[at + 1] = '{';
    EXPECT_EQ(RunEnd(before_rule, 1, true), at + 1) << at;

    std::string before_line_end = one;
    before_line_end[at + 1] = '\n';
    EXPECT_EQ(RunEnd(before_line_end, 1, true), at + 1) << at;

    if (at > 1) {
      std::string after_rule = one;
      after_rule[at - 1] = '}';
      EXPECT_EQ(RunEnd(after_rule, 1, true), at - 1) << at;
    }
  }
  EXPECT_EQ(RunEnd("ab ", 1, true), 3u);
  EXPECT_EQ(RunEnd("ab  c", 1, true), 3u);
  EXPECT_EQ(RunEnd("a\t b", 1, true), 1u);
  EXPECT_EQ(RunEnd(std::string(20, 'w') + " ", 1, true), 21u);
  EXPECT_EQ(RunEnd(std::string(16, 'w') + " x", 1, true), 18u);
  EXPECT_EQ(RunEnd(std::string(15, 'w') + "  x", 1, true), 16u);
}

TEST(PlainRunEnd, GoesOnWhereItIsToldAndStopsAtTheEnd) {
  const std::string text = "wab cd-ef}";
  EXPECT_EQ(RunEnd(text, 1, true), 6u);
  EXPECT_EQ(RunEnd(text, 8, true), 9u);
  EXPECT_EQ(RunEnd(text, 1, false), 3u);
  EXPECT_EQ(RunEnd("w", 1, true), 1u);
  EXPECT_EQ(RunEnd("abc", 3, true), 3u);
  // A zero byte inside the text ends the run like the closing one.
  EXPECT_EQ(RunEnd(std::string("abc\0def", 7), 1, true), 3u);
  // Words and blanks longer than any block, up to a brace.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  words += "x}";
  EXPECT_EQ(RunEnd(words, 1, true), words.size() - 1);
  // Every block boundary: a double blank at each place of a long text.
  for (size_t at = 1; at < 60; ++at) {
    std::string long_text(80, 'w');
    long_text[at] = ' ';
    long_text[at + 1] = ' ';
    EXPECT_EQ(RunEnd(long_text, 1, true), at + 1) << at;
  }
}

// From every place: a run that goes on from byte `from` stops at the first
// byte with a rule after it, and a blank at `from` itself joins only after a
// plain byte.
TEST(PlainRunEnd, GoesOnFromEveryPlace) {
  for (size_t from = 1; from < 40; ++from) {
    for (size_t at = from; at < 76; at += 5) {
      std::string text(80, 'w');
      text[at] = '$';
      EXPECT_EQ(RunEnd(text, from, true), at) << from << " " << at;
      text[from] = ' ';
      text[from - 1] = '{';
      EXPECT_EQ(RunEnd(text, from, true), from) << from << " " << at;
    }
  }
}

}  // namespace
