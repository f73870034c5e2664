// The labels of the RTF lists: enumitem's label= and the enumerate
// package's short labels read into a counter style with text around it,
// LaTeX's labels per level, and the numbers in each style.
#include <gtest/gtest.h>

#include <string>

#include "core/level_codes.h"
#include "document/list_labels.h"

namespace {

// The label of item `number` as the word processor draws it, and whether it is bold.
std::string Drawn(const LabelFormat& f, int number) {
  std::string out;
  for (char32_t c : LabelText(f, number)) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += "<U+" + std::to_string(static_cast<unsigned>(c)) + ">";
    }
  }
  return out + (f.bold ? " bold" : "") + (f.italic ? " italic" : "");
}

TEST(ListLabels, EnumitemLabels) {
  struct Case {
    const char* latex;
    int number;
    const char* drawn;
  };
  const Case cases[] = {
      {"(\\alph*)", 2, "(b)"},
      {"\\arabic*.", 12, "12."},
      {"\\Roman*", 4, "IV"},
      {"\\textbf{\\arabic*.}", 3, "3. bold"},
      // A label has one font: a switch in part of it sets all of it.
      {"{\\bfseries Step}~\\arabic*:", 1, "Step<U+160>1: bold"},
      {"\\emph{\\Alph*)}", 27, "AA) italic"},
      {"$\\bullet$", 5, "<U+8226>"},
      {"\\textbullet", 5, "<U+8226>"},
      {"--", 1, "<U+8211>"},
      {"$-$", 1, "<U+8722>"},
      {"\\ding{51}", 1, "<U+10003>"},
      {"\\color{red}\\arabic{enumi}.", 7, "7."},
      {"[\\roman*]", 9, "[ix]"},
      {"\\theenumi.", 2, "2."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drawn(ReadEnumitemLabel(c.latex), c.number), c.drawn) << c.latex;
  }
}

// The first of 1, a, A, i, I outside braces is the counter: braced text is
// text, and a label without any counter letter is none.
TEST(ListLabels, EnumeratePackageShortLabels) {
  struct Case {
    const char* latex;
    int number;
    const char* drawn;
  };
  const Case cases[] = {
      {"(a)", 3, "(c)"},   {"i.", 4, "iv."},    {"A)", 2, "B)"},
      {"I", 9, "IX"},      {"1.", 10, "10."},   {"{Part} A.", 1, "Part A."},
  };
  for (const Case& c : cases) {
    LabelFormat f;
    ASSERT_TRUE(ReadShortLabel(c.latex, f)) << c.latex;
    EXPECT_EQ(Drawn(f, c.number), c.drawn) << c.latex;
  }
  LabelFormat none;
  EXPECT_FALSE(ReadShortLabel("{Part}:", none));
}

TEST(ListLabels, LatexLabelsPerLevel) {
  const char* const itemize[] = {"<U+8226>", "<U+8211> bold", "<U+8727>", "<U+183>", "<U+183>"};
  const char* const enumerate[] = {"2.", "(b)", "ii.", "B.", "B."};
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(Drawn(DefaultLabel(kLevelItemize, level), 2), itemize[level - 1]) << level;
    EXPECT_EQ(Drawn(DefaultLabel(kLevelEnumerate, level), 2), enumerate[level - 1]) << level;
  }
}

TEST(ListLabels, NumbersInEachStyle) {
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kRoman, 1994)), "mcmxciv");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kRomanUpper, 3999)), "MMMCMXCIX");
  // Numbers LaTeX writes no Roman numeral for stay Arabic.
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kRoman, 4000)), "4000");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kRoman, 0)), "0");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kAlph, 26)), "z");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kAlph, 27)), "aa");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kAlphUpper, 702)), "ZZ");
  EXPECT_EQ(RtfText(CounterText(CounterStyle::kBullet, 3)), "");
  // The RTF of a text: syntax characters escaped, the rest as code page or Unicode escapes.
  EXPECT_EQ(RtfText(U"{a}\\\u00e9\u2022\u2217"), "\\{a\\}\\\\\\'e9\\'95\\u8727?");
}

}  // namespace
