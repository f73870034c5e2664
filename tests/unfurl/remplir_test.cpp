// remplir, the reader of braced texts behind macro bodies and arguments.
#include "unfurl_fixture.h"

namespace {

class RemplirTest : public UnfurlFixture {
 protected:
  // Reads the braced text at the start of `line` as text k of `table`.
  bool Fill(const std::string& line, TextTable& table, int k = 1) {
    Source(line);
    EXPECT_EQ(proch_caract(u_).c, '{');
    return remplir(u_, k, table);
  }
};

struct Case {
  const char* input;   // the source, from the opening brace
  const char* stored;  // the text stored
  const char* rest;    // what the input still holds, line ends as blanks
};

// Each row shows one rule: where the text ends, which braces count, when a
// blank is added for a command name the closing brace ends, and comments.
const Case kCases[] = {
    {"{ \\b }x",               " \\b ",      "x "},
    {"{\\b}x",                 "\\b ",       "x "},
    {"{\\alpha}",              "\\alpha ",   " "},
    {"{a{b}c}d",               "a{b}c",      "d "},
    {"{a\\}b}",                "a\\ ",       "b} "},
    {"{a\\{b}c}d",             "a\\{b}c",    "d "},
    {"{cost \\$}",             "cost \\$",   " "},
    {"{line\\\\}",             "line\\\\",   " "},
    {"{}x",                    "",           "x "},
    {"{two\nlines}",           "two lines",  " "},
    {"{a%comment}\nb}c",       "ab",         "c "},
    {"{%\n  a%\n}",            "  a",        " "},
    {"{\\bf%\nx}",             "\\bf x",     " "},
    {"{50\\%}",                "50\\%",      " "},
};

TEST_F(RemplirTest, StoresTheBracedText) {
  for (const Case& c : kCases) {
    TextTable table(2, 100);
    ASSERT_TRUE(Fill(c.input, table)) << c.input;
    EXPECT_EQ(table.Get(1), c.stored) << c.input;
    EXPECT_EQ(Rest(), c.rest) << c.input;
  }
}

// Text k starts where text k-1 ends, and the capacity is the total of all.
TEST_F(RemplirTest, TextsFollowEachOther) {
  TextTable table(2, 4);
  ASSERT_TRUE(Fill("{ab}{cd}{xyz}", table, 1));
  ASSERT_EQ(proch_caract(u_).c, '{');
  ASSERT_TRUE(remplir(u_, 2, table));
  EXPECT_EQ(table.Get(1), "ab");
  EXPECT_EQ(table.Get(2), "cd");
  // Text 2 again: the room left is what text 1 does not take.
  EXPECT_EQ(FailureOf([&] {
              ASSERT_EQ(proch_caract(u_).c, '{');
              remplir(u_, 2, table);
            }),
            " debordement de TABCAR ou TEXT_ARG 4\n");
}

TEST_F(RemplirTest, AFullStoreStops) {
  TextTable exact(1, 5);
  ASSERT_TRUE(Fill("{abcde}", exact));
  EXPECT_EQ(exact.Get(1), "abcde");
  // The blank added after a command name needs room too.
  TextTable table(1, 5);
  EXPECT_EQ(FailureOf([&] { Fill("{abc\\b}", table); }),
            " debordement de TABCAR ou TEXT_ARG 5\n");
}

TEST_F(RemplirTest, TheEndOfInputBeforeTheClosingBrace) {
  TextTable table(1, 100);
  EXPECT_FALSE(Fill("{a{b}\nc", table));
}

}  // namespace
