// The document's own macros under target=modern: the input's stack of
// pushed texts, and the expansion of each form of definition, checked
// against the same text written out by hand.
#include <gtest/gtest.h>

#include <string>

#include "core/input.h"
#include "core/scanner.h"
#include "document/preamble_output.h"
#include "macros/definitions.h"
#include "test_conversion.h"
#include "writer.h"

namespace {

std::string ReadAll(InputSource& in) {
  std::string text;
  for (int c; (c = in.get()) != kEnd;) text += static_cast<char>(c);
  return text;
}

TEST(PushedInput, IsReadInPlaceThenTheInputGoesOn) {
  InputSource in("ab\\x cd");
  EXPECT_EQ(in.get(), 'a');
  EXPECT_EQ(in.get(), 'b');
  for (int i = 0; i < 3; ++i) in.get();  // "\x " read, as a call
  in.push("XY", false, 7);
  EXPECT_EQ(in.depth(), 1u);
  EXPECT_EQ(in.tag(), 7u);
  EXPECT_EQ(in.get(), 'X');
  in.unget();  // gives back within the pushed text
  EXPECT_EQ(ReadAll(in), "XYcd");
  EXPECT_EQ(in.depth(), 0u);
  EXPECT_EQ(in.pushed_bytes(), 0u);
}

TEST(PushedInput, AFinishedTextIsLetGoBeforeTheNextIsPushed) {
  // A macro whose last word calls itself does not pile up pushed texts,
  // but the count of pushes in a row grows while the input beneath stays.
  InputSource in("\\a rest");
  for (int i = 0; i < 3; ++i) in.get();
  for (int n = 1; n <= 100; ++n) {
    in.push("x", false, 1);
    EXPECT_EQ(in.get(), 'x');
    EXPECT_EQ(in.depth(), 1u);
    EXPECT_EQ(in.pushes_in_a_row(), static_cast<uint64_t>(n));
  }
  // Reading on beneath starts the count again.
  EXPECT_EQ(in.get(), 'r');
  in.push("y", false, 1);
  EXPECT_EQ(in.pushes_in_a_row(), 1u);
}

TEST(PushedInput, DroppingGoesOnBeneathTheLowestTextOfATag) {
  InputSource in("base");
  in.get();
  in.push("one", false, 1);
  in.get();
  in.push("two", false, 2);
  in.get();
  in.push("three", false, 2);
  EXPECT_EQ(in.depth(), 3u);
  EXPECT_EQ(in.lowest_with_tag(2), 2u);
  EXPECT_EQ(in.lowest_with_tag(9), 4u);
  in.DropPushed(in.lowest_with_tag(2));
  EXPECT_EQ(in.depth(), 1u);
  EXPECT_EQ(ReadAll(in), "nease");
}

TEST(PushedInput, SwapsWithItsStack) {
  InputSource in("main");
  in.get();
  in.push("pushed", true, 3);
  InputSource other("other");
  in.swap(other);
  EXPECT_EQ(ReadAll(in), "other");
  EXPECT_TRUE(other.at_letter());
  EXPECT_EQ(ReadAll(other), "pushedain");
}

#ifndef QUILLET_TEST_CONFIG_DIR
#error "QUILLET_TEST_CONFIG_DIR must name the test configuration directory"
#endif

// A conversion under target=modern that finds direct.cfg and ignore.cfg,
// which an unknown command asks for, in the tests' configuration.
struct ModernConversion : TestConversion {
  ModernConversion(const std::string& input, bool keep_going) : TestConversion(input) {
    UseTarget(q, RtfTarget::kModern);
    q.KeepGoing = keep_going;
    q.ProgramDir = QUILLET_TEST_CONFIG_DIR;
    q.BuiltinConfigDir = QUILLET_TEST_CONFIG_DIR;
    InBody();
  }
};

// The RTF of a body under target=modern.
std::string ModernBody(const std::string& body, bool keep_going) {
  ModernConversion f(body, keep_going);
  Convert(f.q);
  return f.Rtf();
}

struct Expansion {
  const char* what;
  const char* with_macros;
  const char* written_out;
};

// Each text that defines and uses macros converts as the text that LaTeX
// would expand it to.
const Expansion kExpansions[] = {
  {"newcommand with parameters", "\\newcommand{\\ip}[2]{(#1, #2)}\\ip{A}{B}.", "(A, B)."},
  {"optional first parameter", "\\newcommand\\greet[2][Hello]{#1, #2!}\\greet{Ann} \\greet[Hi]{Bob}",
   "Hello, Ann! Hi, Bob!"},
  {"blanks after a name are no text", "\\newcommand*\\x{X}\\x y \\x{} z", "Xy X{} z"},
  {"argument of one character or one command", "\\newcommand\\sw[2]{#2#1}\\sw ab\\sw\\LaTeX c",
   "bac\\LaTeX"},
  {"body and argument stay apart", "\\newcommand\\b[1]{\\textbf#1}\\b{x}", "\\textbf x"},
  {"argument and body stay apart", "\\newcommand\\c[1]{#1y}\\c\\LaTeX", "\\LaTeX y"},
  {"def with delimited parameters", "\\def\\pair(#1,#2){[#2|#1]}\\pair(a,b)", "[b|a]"},
  {"delimiter outside braces only", "\\def\\upto#1.{<#1>}\\upto a{.}b. \\upto{cd}.", "<a{.}b> <cd>"},
  {"let of a command", "\\let\\bold\\textbf\\bold{x}", "\\textbf{x}"},
  {"let copies a macro as it is", "\\def\\a{1}\\let\\b\\a\\def\\a{2}\\b\\a", "12"},
  {"let keeps the command when its name is redefined",
   "\\let\\oldemph\\emph\\renewcommand\\emph[1]{<\\oldemph{#1}>}\\emph{x}", "<\\emph{x}>"},
  {"renewcommand of a known command", "\\renewcommand\\emph[1]{\\textbf{#1}}\\emph{x}", "\\textbf{x}"},
  {"providecommand keeps a known command", "\\providecommand\\emph[1]{X}\\emph{y}", "\\emph{y}"},
  {"providecommand of a new name", "\\providecommand\\z{Z}\\providecommand\\z{W}\\z", "Z"},
  {"a group scopes a definition", "\\def\\a{out}{\\def\\a{in}\\a}\\a", "{in}out"},
  {"gdef outlasts its group", "\\def\\a{out}{\\gdef\\a{g}}\\a", "{}g"},
  {"an environment scopes a definition", "\\def\\a{out}\\begin{center}\\def\\a{in}\\a\\end{center}\\a",
   "\\begin{center}in\\end{center}out"},
  {"environment with parameter, default and end code",
   "\\newenvironment{bx}[1][B]{<#1:}{:>}\\begin{bx}x\\end{bx}\\begin{bx}[C]y\\end{bx}", "{<B:x:>}{<C:y:>}"},
  {"begin code definitions last to the end", "\\newenvironment{e}{\\def\\a{A}}{\\a}\\begin{e}x\\end{e}", "{xA}"},
  {"math operator", "\\DeclareMathOperator{\\Tr}{Tr}\\DeclareMathOperator*{\\am}{arg\\,max}$\\Tr A\\am$",
   "$\\operatorname{Tr}A\\operatorname*{arg\\,max}$"},
  {"edef expands now, noexpand keeps", "\\def\\a{x}\\edef\\b{\\a\\noexpand\\a}\\def\\a{y}\\b", "xy"},
  {"names with @ after makeatletter", "\\makeatletter\\def\\@x{X}\\def\\y{\\@x}\\makeatother\\y", "X"},
  {"expansion inside an argument", "\\newcommand\\R{\\mathbb{R}}\\textbf{\\R}", "\\textbf{\\mathbb{R}}"},
  {"a macro calling a macro", "\\def\\a{[\\b]}\\def\\b{b}\\a", "[b]"},
  {"iffalse skips to else", "\\iffalse A\\else B\\fi C", "BC"},
  {"newif and its switches", "\\newif\\iffoo\\iffoo N\\fi\\footrue\\iffoo Y\\else Z\\fi", "Y"},
  {"if compares what macros expand to", "\\def\\p{2}\\if\\p1 one\\else\\if\\p2 two\\fi\\fi", "two"},
  {"ifx of two undefined names", "\\ifx\\undefinedA\\undefinedB S\\else T\\fi", "S"},
  {"undecided conditionals read both branches", "\\def\\a{A}\\ifnum1=1 \\a\\else\\a\\fi", "\\ifnum1=1 A\\else A\\fi"},
  {"a macro feeding LaTeX internals stays unexpanded",
   "\\makeatletter\\newcommand\\email[1]{\\gdef\\@email{#1}}\\makeatother\\email{x}", "{x}"},
  {"a skipped environment ends at an end that a macro holds",
   "\\newcommand\\ef{\\end{figure}}\\begin{figure}x\\ef y", "\\begin{figure}x\\end{figure}y"},
  {"an empty line after a call ends the paragraph", "\\def\\a{x}\\a\n\nNext", "x\\par Next"},
};

class Expands : public ::testing::TestWithParam<Expansion> {};

TEST_P(Expands, AsWrittenOut) {
  for (bool keep_going : {false, true}) {
    SCOPED_TRACE(keep_going ? "-k" : "without -k");
    const std::string expected = ModernBody(GetParam().written_out, keep_going);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ModernBody(GetParam().with_macros, keep_going), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, Expands, ::testing::ValuesIn(kExpansions), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

TEST(Expansion, CountsNoLines) {
  // The lines of a body and of an argument are counted where they are read,
  // once: messages after a call name the document's line.
  ModernConversion f("\\newcommand\\a[1]{x\ny\n#1}\n\\a{p\nq}\n\\unknownhere", true);
  Convert(f.q);
  EXPECT_NE(f.out.str().find("unknownhere at line 6"), std::string::npos) << f.out.str();
}

TEST(Expansion, DefinitionsInVerbatimTextAreNone) {
  for (const char* body : {"\\begin{verbatim}\\def\\a{x}\\end{verbatim}", "\\verb|\\def\\a{x}|",
                           "\\begin{comment}\\def\\a{x}\\end{comment}"}) {
    ModernConversion f(body, true);
    Convert(f.q);
    EXPECT_EQ(FindMacro(f.q, "a"), nullptr) << body;
  }
}

TEST(PreambleOutput, TextGoesAndTheStructureStays) {
  struct Case {
    const char* rtf;
    const char* kept;
    int pieces;
  };
  const Case cases[] = {
      {"", "", 0},
      {"\\par\\sb0 \\fi360 \\pard\\qj ", "\\sb0 \\fi360 \\pard\\qj ", 0},  // an empty line's paragraph
      {"\\lquote _\\lquote <{}{\\i x}", "", 2},                          // text, and a group of text
      {"{\\b {}}}\\margl5252 {", "}\\margl5252 {", 0},                    // a group closed, one opened
      {"{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt u}}", "", 1},     // a field is shown text
      {"{\\cols2 x}\\u945?", "{\\cols2 }", 2},                             // set-up kept in its group
  };
  for (const Case& c : cases) {
    const PreambleOutput out = FilterPreambleOutput(c.rtf);
    EXPECT_EQ(out.kept, c.kept) << c.rtf;
    EXPECT_EQ(out.dropped_pieces, c.pieces) << c.rtf;
  }
}

}  // namespace
