// The argument readers and the scanner's level stack, run in-process on a
// conversion whose input is set directly.
#include <gtest/gtest.h>

#include "test_conversion.h"
#include "core/fatal.h"
#include "core/readers.h"
#include "core/scanner.h"

namespace {

using Fixture = TestConversion;

// One row for either argument reader: the input, the size limit, and the state expected after the
// read. Both suites below share it, so a new field has to make sense for both.
struct ReaderCase {
  const char* name;
  const char* input;
  // Limits what is stored, not what is read: "{abcdef}" at size 3 gives "abc", yet the rest is
  // empty because the reader still goes on to the closing brace.
  int size;
  const char* text;  // what the reader returns
  const char* rest;  // what stays in the input
  int lines;         // line feeds counted
};

// googletest builds the test's name from this, so each row's name must be unique in its suite and
// hold only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; }

// Every reader leaves the brace bookkeeping as it found it.
void ExpectRead(Fixture& f, const ReaderCase& c, const std::string& text) {
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(f.Rest(), c.rest);
  EXPECT_EQ(f.q.linenumber, 1 + c.lines);
  EXPECT_EQ(f.q.BracketLevel, 1);
  EXPECT_EQ(f.q.top, 0);
}

class GetParamTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(GetParamTest, ReadsOneArgument) {
  // Inside a TEST_P the bare name means the test class's own GetParam(), which returns the row;
  // the reader of the same name therefore needs the leading :: below.
  const ReaderCase& c = GetParam();
  Fixture f(c.input);
  std::string text;
  ::GetParam(f.q, text, c.size);
  ExpectRead(f, c, text);
}

// A font command's argument is stored in braces even where the input has none. In
// chain_cut_to_size the full text would be \textbf{\textit{w}}; 12 bytes keep the 8 of \textbf{
// and the 4 of \tex. Inner braces are still matched past the cut, so cut_inside_inner_braces
// leaves just "g".
INSTANTIATE_TEST_SUITE_P(Readers, GetParamTest, ::testing::Values(
    ReaderCase{"single_character", " x rest", 49, "x", " rest", 0},
    ReaderCase{"inner_braces_kept", "{a{b}c}d", 49, "a{b}c", "d", 0},
    ReaderCase{"line_feeds_counted", "\n {two\nlines}", 49, "two\nlines", "", 2},
    ReaderCase{"comment_dropped", "{a% gone\nb}", 49, "a\nb", "", 1},
    // A backslash escapes the byte after it: a percent sign, not a comment,
    // and braces that open and close no group.
    ReaderCase{"escaped_percent_is_a_percent_sign", "{50\\% kept\nb}", 49, "50\\% kept\nb", "", 1},
    ReaderCase{"escaped_braces_count_no_group", "{\\left\\{ x \\right. }d", 49, "\\left\\{ x \\right. ", "d", 0},
    ReaderCase{"escaped_closing_brace", "{a\\}b}c", 49, "a\\}b", "c", 0},
    ReaderCase{"escaped_backslash_then_brace", "{a\\\\}b", 49, "a\\\\", "b", 0},
    ReaderCase{"escaped_backslash_then_comment", "{a\\\\% gone\nb}", 49, "a\\\\\nb", "", 1},
    ReaderCase{"control_word", "\\alpha+", 49, "\\alpha", "+", 0},
    ReaderCase{"control_symbol_leaves_its_byte", "\\!", 49, "\\", "!", 0},
    ReaderCase{"font_command_with_argument", "\\textbf{word} x", 49, "\\textbf{word}", " x", 0},
    ReaderCase{"chain_of_font_commands", "\\textbf\\textit{w} x", 49, "\\textbf{\\textit{w}}", " x", 0},
    ReaderCase{"chain_cut_to_size", "\\textbf \\textit\n{w}", 12, "\\textbf{\\tex", "", 1},
    ReaderCase{"argument_cut_to_size", "{abcdef}", 3, "abc", "", 0},
    ReaderCase{"cut_inside_inner_braces", "{ab{cd}ef}g", 5, "ab{cd", "g", 0},
    ReaderCase{"cut_after_a_line_feed", "{abc\ndef}", 5, "abc\nd", "", 1},
    ReaderCase{"cut_at_the_end_of_a_word", "{abc de}", 3, "abc", "", 0},
    ReaderCase{"nothing_stored_at_size_zero", "{a{b}c%x\n}d", 0, "", "d", 1},
    ReaderCase{"words_around_every_stop", "{w1 {w2}% c\nw3 \\w4}", 49, "w1 {w2}\nw3 \\w4", "", 1},
    ReaderCase{"longest_control_word", "\\abcde ", 9, "\\abcde", " ", 0}),
    CaseName);

class GetOptParamTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(GetOptParamTest, ReadsABracketedArgument) {
  const ReaderCase& c = GetParam();
  Fixture f(c.input);
  // A marker that tells "no argument found, text left alone" from "an argument was read".
  std::string text = "kept";
  GetOptParam(f.q, text, c.size);
  ExpectRead(f, c, text);
}

// Unlike the braced reader, this one does not match braces: "[a{]b" ends at the first bracket. A
// bracket inside a comment is dropped with it and ends nothing.
INSTANTIATE_TEST_SUITE_P(Readers, GetOptParamTest, ::testing::Values(
    ReaderCase{"only_directly_after", " [a]", 49, "kept", " [a]", 0},
    ReaderCase{"first_bracket_ends_it", "[a{]b", 49, "a{", "b", 0},
    ReaderCase{"line_feeds_counted", "[a\nb\n]c", 49, "a\nb\n", "c", 2},
    ReaderCase{"comment_dropped", "[a% ]\nb]", 49, "a\nb", "", 1},
    ReaderCase{"cut_to_size", "[abc\nd]", 2, "ab", "", 1},
    ReaderCase{"end_of_input_leaves_text", "", 49, "kept", "", 0}),
    CaseName);

// A zero byte is stored like any other byte and does not end the argument.
TEST(GetParam, ZeroByteInsideTheArgumentIsStored) {
  // The length is given because a string built from the bare literal would stop at the zero byte.
  Fixture f(std::string("{a\0b}c", 6));
  std::string text;
  GetParam(f.q, text, 49);
  EXPECT_EQ(text, std::string("a\0b", 3));
  EXPECT_EQ(f.Rest(), "c");
}

// However long a chain of font commands, each taking the next as its
// argument, it is read whole without recursion; the text keeps what fits.
TEST(GetParam, LongChainOfFontCommands) {
  std::string input;
  for (int i = 0; i < 300000; ++i) input += "\\textbf";
  Fixture f(input + "{x}y");
  std::string text;
  ::GetParam(f.q, text, 49);
  std::string expected;
  while (expected.size() < 49) expected += "\\textbf{";
  // \textbf{ is 8 bytes, so the loop stops at seven copies, 56 bytes; the first 49 are six whole
  // copies and one backslash.
  EXPECT_EQ(text, expected.substr(0, 49));
  EXPECT_EQ(f.Rest(), "y");
  EXPECT_EQ(f.q.top, 0);
}

// A control word is never cut to fit as an argument is. At size 9 the six bytes of \abcde pass in
// the table above, while the seven of \abcdef end the run.
TEST(GetParam, ControlWordLongerThanTheBufferIsFatal) {
  Fixture f("\\abcdef ");
  std::string text;
  EXPECT_THROW(::GetParam(f.q, text, 9), FatalExit);
  EXPECT_NE(f.out.str().find("Control sequence too long at line 1:\n\\abcdef"), std::string::npos);
}

TEST(GetParam, EndOfInputInsideTheArgumentIsFatal) {
  Fixture f("{open");
  std::string text;
  EXPECT_THROW(::GetParam(f.q, text, 49), FatalExit);
  EXPECT_NE(f.out.str().find("unexpected end of input file in: in.tex at linenumber: 1\n"),
            std::string::npos);
}

TEST(GetInputParam, BracedAndBareNames) {
  Fixture braced("{chap 1}x");
  std::string text;
  GetInputParam(braced.q, text, 99);
  EXPECT_EQ(text, "chap 1");
  EXPECT_EQ(braced.Rest(), "x");

  Fixture bare("chap1\nnext");
  GetInputParam(bare.q, text, 99);
  EXPECT_EQ(text, "chap1");
  EXPECT_EQ(bare.Rest(), "next");
  EXPECT_EQ(bare.q.linenumber, 2);

  // Inside a group the bare name ends at the group's brace, which stays for the scanner.
  Fixture in_group("chap1}x");
  GetInputParam(in_group.q, text, 99);
  EXPECT_EQ(text, "chap1");
  EXPECT_EQ(in_group.Rest(), "}x");
  EXPECT_EQ(in_group.q.BracketLevel, 1);
}

// The string is changed in place: the piece and its terminator are removed from the front. Without
// a terminator the whole string is returned and nothing remains. An empty result does not mean the
// end, as ",x" shows.
TEST(GetSubString, SplitsAtTheTerminator) {
  std::string s = "a,b,c";
  EXPECT_EQ(GetSubString(s, ','), "a");
  EXPECT_EQ(s, "b,c");
  s = "c";
  EXPECT_EQ(GetSubString(s, ','), "c");
  EXPECT_EQ(s, "");
  s = ",x";
  EXPECT_EQ(GetSubString(s, ','), "");
  EXPECT_EQ(s, "x");
}

// The period inside 1.5 belongs to the value, but the one after 12pt stays in the input, as do a
// blank, a backslash and an opening brace. An equals sign before the value is skipped.
TEST(OptParamWithoutBraces, SkipsTheValueUpToAStop) {
  struct {
    const char* input;
    const char* rest;
  } cases[] = {{"1.5em next", " next"}, {"=1.5cm\\x", "\\x"}, {"0=.", "."},
               {"12pt.", "."}, {"3.5 x", " x"}, {"2pt{", "{"}};
  for (const auto& c : cases) {
    Fixture f(c.input);
    Cmd_OptParam_Without_braces(f.q, 0);
    EXPECT_EQ(f.Rest(), c.rest) << c.input;
  }
}

TEST(LevelStack, HoldsAtMost149Pairs) {
  Fixture f("");
  // Pairs 0 to 148 fit; the next push must throw rather than write past the stack.
  for (int i = 0; i < 149; ++i) Push(f.q, 1, i);
  EXPECT_THROW(Push(f.q, 1, 149), FatalExit);
  EXPECT_EQ(f.err.str(), "\nquillet: ERROR: too deep nesting -> internal stack-overflow\nprogram aborted\n");
  // A fatal message goes to both streams, word for word.
  EXPECT_EQ(f.out.str(), f.err.str());
}

TEST(LevelStack, PopFromEmptyIsFatal) {
  Fixture f("");
  // Any number other than the starting 1 shows that the message takes the line from the
  // conversion.
  f.q.linenumber = 7;
  int l, b;
  EXPECT_EQ(Push(f.q, 2, 3), 2);
  EXPECT_EQ(Pop(f.q, l, b), 0);
  EXPECT_EQ(l, 2);
  EXPECT_EQ(b, 3);
  EXPECT_THROW(Pop(f.q, l, b), FatalExit);
  EXPECT_EQ(f.err.str(),
            "\nquillet: ERROR: error in LaTeX-File: in.tex at linenumber: 7\n-> internal stack-overflow"
            "\nprogram aborted\n");
}

}  // namespace
