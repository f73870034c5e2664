// The character reader: lines and their end marks, the pushback stack, and
// command names.
#include <string>

#include "unfurl_fixture.h"

namespace {

using ReaderTest = UnfurlFixture;

// The carriage return and the blanks before a line end are dropped and one blank stands for the
// end, while leading blanks stay: "ab", that blank, then "  cd" make three blanks between b and c.
TEST_F(ReaderTest, EachLineEndsWithOneBlank) {
  Source("ab  \r\n  cd\n");
  EXPECT_EQ(Rest(), "ab   cd ");
}

// A line of blanks alone counts as empty too. The last line has no line feed and still gets its
// closing blank.
TEST_F(ReaderTest, AnEmptyLineIsReadAsTheMarker) {
  Source("a\n\n   \nb");
  EXPECT_EQ(Rest(), "a \\THISisanEMPTYline \\THISisanEMPTYline b ");
}

// Byte 255 is a character like any other; the end of input is told apart.
TEST_F(ReaderTest, Byte255IsACharacter) {
  // The literal is split because a hexadecimal escape takes every hex digit after it, and b is
  // one.
  Source("a\xff" "b");
  EXPECT_EQ(proch_caract(u_).c, 'a');
  const Char c = proch_caract(u_);
  EXPECT_EQ(c.c, '\xff');
  EXPECT_EQ(c.category, kOther);
  EXPECT_FALSE(c.end());
  EXPECT_EQ(Rest(), "b ");
  EXPECT_TRUE(proch_caract(u_).end());
  EXPECT_TRUE(proch_caract(u_).end());
}

// Long lines are read whole, up to what the stack can hold.
TEST_F(ReaderTest, LongLinesAreKept) {
  // 5999 characters and the closing blank make 6000, which fit; the z makes the second line one
  // too long. It fails only when its first character is asked for.
  const std::string line = std::string(5998, 'x') + "y";
  Source(line + "\n" + line + "z\n");
  std::string first;
  for (int i = 0; i < 6000; ++i) first += proch_caract(u_).c;
  EXPECT_EQ(first, line + " ");
  EXPECT_EQ(FailureOf([&] { proch_caract(u_); }), " debordement de la pile !\n");
}

TEST_F(ReaderTest, InsertPutsTextFirstAndChecksRoom) {
  Source("c");
  insert(u_, "ab");
  EXPECT_EQ(Rest(), "abc ");
  EXPECT_EQ(FailureOf([&] { insert(u_, std::string(6001, 'a')); }),
            " debordement de la pile (insert) !\n");
}

// The pushed text lies above the unread "%b", so the % read here is the pushed one, and test_pct
// discards both.
TEST_F(ReaderTest, ACommentDropsTheRestOfTheLineAndPushedText) {
  Source("a%b\nc");
  EXPECT_EQ(proch_caract(u_).c, 'a');
  insert(u_, "%pushed");
  EXPECT_TRUE(test_pct(u_, proch_caract(u_)));
  EXPECT_EQ(Rest(), "c ");
}

// One character is read first so that the line is loaded; it is still shown, after one added
// blank.
TEST_F(ReaderTest, PrintLigneShowsTheLineBetweenRulers) {
  Source("  some line   \n");
  proch_caract(u_);
  print_ligne(u_);
  EXPECT_EQ(out_.str(), " " + std::string(48, 'v') + "\n   some line\n " + std::string(48, '^') + "\n");
}

struct KeywordCase {
  const char* input;  // after the backslash
  const char* name;
  // The value get_keyword returns: 1 for a name made of letters, 0 for a single other character.
  int word;
  const char* rest;
};

// After a name of letters, blanks are skipped, even across a line end or a comment. After a
// single-character name they stay in the input.
const KeywordCase kKeywords[] = {
    {"alpha{b}",               "\\alpha", 1, "{b} "},
    {"alpha   x",              "\\alpha", 1, "x "},
    {"alpha  \n   x",          "\\alpha", 1, "x "},
    {"alpha % note\n x",       "\\alpha", 1, "x "},
    {"a1",                     "\\a",     1, "1 "},
    {"{ x",                    "\\{",     0, " x "},
    {"\\  x",                  "\\\\",    0, "  x "},
    {" x",                     "\\ ",     0, "x "},
};

TEST_F(ReaderTest, GetKeywordReadsOneName) {
  for (const KeywordCase& c : kKeywords) {
    Source(c.input);
    std::string name;
    EXPECT_EQ(get_keyword(u_, name), c.word) << c.input;
    EXPECT_EQ(name, c.name) << c.input;
    EXPECT_EQ(Rest(), c.rest) << c.input;
  }
}

// The fortieth letter is fatal, and the message holds the backslash and the 39 letters accepted
// before it.
TEST_F(ReaderTest, ANameHoldsAtMost39Letters) {
  const std::string letters39(39, 'q');
  Source(letters39 + " x");
  std::string name;
  EXPECT_EQ(get_keyword(u_, name), 1);
  EXPECT_EQ(name, "\\" + letters39);
  Source(letters39 + "rs");
  EXPECT_EQ(FailureOf([&] { get_keyword(u_, name); }),
            " mot cle trop long: \\" + letters39 + "\n");
}

// A tab is not a blank here, so it counts towards the length.
TEST_F(ReaderTest, TrimlenIgnoresTrailingBlanksOnly) {
  EXPECT_EQ(trimlen(""), 0u);
  EXPECT_EQ(trimlen("   "), 0u);
  EXPECT_EQ(trimlen(" a b  "), 4u);
  EXPECT_EQ(trimlen("a\t"), 2u);
}

}  // namespace
