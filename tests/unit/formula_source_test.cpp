// The source of a formula read ahead for native equations: where it ends,
// whether it stands on its own, its text as UTF-8, and the input moved on.
#include <gtest/gtest.h>

#include <string>

#include "math/formula_source.h"
#include "test_conversion.h"

namespace {

TEST(FindFormulaEnd, FindsTheMarkerAsTeXDoes) {
  struct Case {
    const char* text;
    const char* marker;
    size_t end;  // npos: left to the text form
  };
  constexpr size_t kNone = std::string::npos;
  const Case cases[] = {
      {"x^2$ after", "$", 3},
      // An escaped marker, and one in a comment, end nothing.
      {"a\\$b$", "$", 4},
      {"a % $ not here\n b$", "$", 17},
      {"a\\\\$", "$", 3},
      // A line end is a blank; an empty line ends the paragraph first.
      {"a\n b$", "$", 4},
      {"a\n  \n b$", "$", kNone},
      {"a\n\t\r\nb$", "$", kNone},
      {"x = 1 \\end{align}", "\\end{align}", 6},
      {"x = 1 \\end{align*}", "\\end{align}", kNone},
      {"no end", "\\]", kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFormulaEnd(c.text, 0, c.marker), c.end) << c.text;
  EXPECT_EQ(FindFormulaEnd("$$a$b", 2, "$"), 3u);
}

TEST(SourceIsSelfContained, BracesAndEnvironmentsPairUp) {
  EXPECT_TRUE(SourceIsSelfContained("\\frac{a}{b}"));
  EXPECT_TRUE(SourceIsSelfContained("\\{ a \\} % }"));
  EXPECT_TRUE(SourceIsSelfContained("\\begin{matrix} a \\end{matrix}"));
  EXPECT_TRUE(SourceIsSelfContained(""));
  EXPECT_TRUE(SourceIsSelfContained("a\n"));
  // What closes a group or an environment of the text around it.
  EXPECT_FALSE(SourceIsSelfContained("=3\\catcode`^=7}}"));
  EXPECT_FALSE(SourceIsSelfContained("a}{"));
  EXPECT_FALSE(SourceIsSelfContained("{a"));
  EXPECT_FALSE(SourceIsSelfContained("a \\end{Verbatim} b"));
  EXPECT_FALSE(SourceIsSelfContained("\\begin{Verbatim} b"));
  EXPECT_FALSE(SourceIsSelfContained("\\begin{a}\\end{b}"));
  EXPECT_FALSE(SourceIsSelfContained("\\begin{a"));
}

TEST(SourceAsUtf8, DecodesTheInputsEncoding) {
  TestConversion t;
  std::string utf8;
  EXPECT_TRUE(SourceAsUtf8(t.q, "x^2", utf8));
  EXPECT_EQ(utf8, "x^2");
  // 8-bit bytes without -C are no characters the converter reads.
  EXPECT_FALSE(SourceAsUtf8(t.q, "\xe9", utf8));
  t.q.CodeISO = 1;
  ASSERT_TRUE(SourceAsUtf8(t.q, "a\xe9\xff", utf8));
  EXPECT_EQ(utf8, "a\xc3\xa9\xc3\xbf");
  t.q.InputUTF8 = 1;  // -C ISO wins over UTF-8
  ASSERT_TRUE(SourceAsUtf8(t.q, "\xe9", utf8));
  EXPECT_EQ(utf8, "\xc3\xa9");
  t.q.CodeISO = 0;
  ASSERT_TRUE(SourceAsUtf8(t.q, "\xce\xb1", utf8));
  EXPECT_EQ(utf8, "\xce\xb1");
  // A file that encoding=auto reads as Latin-1 (it is no valid UTF-8).
  t.q.InputUTF8 = 0;
  t.q.InputLatin1 = 1;
  ASSERT_TRUE(SourceAsUtf8(t.q, "\xb5", utf8));
  EXPECT_EQ(utf8, "\xc2\xb5");
  t.q.Code850 = 1;
  EXPECT_FALSE(SourceAsUtf8(t.q, "\x82", utf8));
}

TEST(SkipInputTo, CountsTheLinesItPasses) {
  TestConversion t("a\nb\n\nc$ d");
  t.q.linenumber = 7;
  SkipInputTo(t.q, 6);
  EXPECT_EQ(t.q.linenumber, 10);
  EXPECT_EQ(t.Rest(), "$ d");
  EXPECT_EQ(LineInSource("a\nb\nc", 4, 3), 5);
  EXPECT_EQ(LineInSource("a\nb", 99, 3), 4);
}

}  // namespace
