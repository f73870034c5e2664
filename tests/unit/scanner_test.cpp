// Ordinary text as the scanner writes it, taken a run of plain bytes at a
// time: blanks and line ends between words, the line counter and the count
// of characters since the last line end (which tabbing reads), each worked
// out byte by byte from the scanner's rules.
#include <gtest/gtest.h>

#include <string>

#include "core/scanner.h"
#include "test_conversion.h"

namespace {

struct TextCase {
  const char* name;
  const char* input;
  int mbox;
  const char* rtf;
  int line;        // linenumber after the text
  int tabcounter;  // characters since the last line end
};

class PlainTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainTextTest, WritesWhatTheByteRulesGive) {
  const TextCase& c = GetParam();
  TestConversion f;
  f.InBody();
  f.q.fTex = InputSource(c.input);
  f.q.mbox = c.mbox;
  Convert(f.q);
  EXPECT_EQ(f.Rtf(), c.rtf);
  EXPECT_EQ(f.q.linenumber, c.line);
  EXPECT_EQ(f.q.tabcounter, c.tabcounter);
  EXPECT_EQ(f.q.IgnoreSpaces, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlainTextTest,
    ::testing::Values(
        // Line end between words: one blank; the next line's count starts at
        // the line end, which counts 1.
        TextCase{"line_end_between_words", "ab\ncd", 0, "ab cd", 2, 3},
        TextCase{"two_line_ends", "a\nb\nc", 0, "a b c", 3, 2},
        TextCase{"line_end_at_the_end", "ab\n", 0, "ab ", 2, 1},
        // A blank before the line end is written, and the line end too.
        TextCase{"blank_before_line_end", "ab \ncd", 0, "ab  cd", 2, 3},
        // Blanks at the start of a line give nothing.
        TextCase{"blank_after_line_end", "ab\n  cd", 0, "ab cd", 2, 5},
        TextCase{"two_blanks_give_one", "ab  cd", 0, "ab cd", 1, 6},
        TextCase{"blank_at_the_end", "ab ", 0, "ab ", 1, 3},
        TextCase{"punctuation_is_plain", "a.b,c;d!e?(f)[g]", 0, "a.b,c;d!e?(f)[g]", 1, 16},
        // In a box blanks are ties, and a line end is still a blank.
        TextCase{"box_blank_is_a_tie", "a b\nc", 1, "a\\~b c", 2, 2},
        TextCase{"box_two_blanks", "a  b", 1, "a\\~b", 1, 4},
        // A tab is a blank.
        TextCase{"tab_between_words", "a\tb", 0, "a b", 1, 3}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Under -C ISO the accepted bytes are written as their two hexadecimal digits.
TEST(CodeIso, WritesTheAcceptedBytesInHexadecimal) {
  TestConversion f;
  f.InBody();
  f.q.CodeISO = 1;
  f.q.fTex = InputSource("\xc4\xd0\xe9\xfa\xff");
  Convert(f.q);
  EXPECT_EQ(f.Rtf(), "\\'c4\\'d0\\'e9\\'fa\\'ff");
}

}  // namespace

// A mark of the input can be gone back to after a read to the end only when
// it was told in the input itself: a text pushed by a macro's expansion is
// gone once read, and a position in it means nothing in the input beneath.
TEST(InputMark, RewindsOnlyToAPlaceInTheInputItself) {
  InputSource input("abcdef");
  input.get();
  const InputSource::Mark in_input = input.mark();
  input.push("xyz", false, 0);
  input.get();
  const InputSource::Mark in_pushed = input.mark();
  while (input.get() != kEnd) {
  }
  EXPECT_FALSE(input.rewind(in_pushed));
  ASSERT_TRUE(input.rewind(in_input));
  EXPECT_EQ(input.get(), 'b');
}

namespace {

// A $ after a backquote: the character code of the dollar only where the
// backquote follows a control word (TeX reads a number there); after an
// opening quote it opens a formula, which its partner closes.
TEST(DollarAfterBackquote, IsACharacterCodeOnlyAfterAControlWord) {
  struct Case {
    const char* input;
    bool dollar_shown;
  };
  const Case cases[] = {
      {"``$x$'' y", false}, {"`$x$' y", false},     {"a `$x$ y", false},
      {"\\catcode`$=3 y", true}, {"\\catcode `$=3 y", true}, {"\\char`$ y", true},
  };
  for (const Case& c : cases) {
    TestConversion f;
    f.InBody();
    f.q.ProgramDir = QUILLET_TEST_CONFIG_DIR;  // direct.cfg, which \catcode asks for
    f.q.BuiltinConfigDir = QUILLET_TEST_CONFIG_DIR;
    f.q.fTex = InputSource(c.input);
    Convert(f.q);
    const std::string rtf = f.Rtf();
    EXPECT_EQ(rtf.find('$') != std::string::npos, c.dollar_shown) << c.input << "\n" << rtf;
    EXPECT_NE(rtf.find('y'), std::string::npos) << c.input;
    EXPECT_EQ(f.q.MathMode[f.q.iEnvCount], 0) << c.input;  // every formula closed
  }
}

}  // namespace
