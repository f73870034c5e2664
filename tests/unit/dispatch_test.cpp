// Control symbols as the dispatcher runs them, in running text and while
// tabbing is on, where the accents and the hyphen act otherwise.
#include <gtest/gtest.h>

#include <string>

#include "core/translate.h"
#include "test_conversion.h"

namespace {

struct SymbolCase {
  const char* name;
  const char* input;  // what follows the backslash
  int tabbing;        // TABBING_ON
  const char* rtf;
  const char* rest;   // what stays in the input
};

class ControlSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(ControlSymbolTest, WritesOrRunsItsRow) {
  const SymbolCase& c = GetParam();
  TestConversion f(c.input);
  f.InBody();
  f.q.TABBING_ON = c.tabbing;
  EXPECT_EQ(TranslateCommand(f.q), 1);
  EXPECT_EQ(f.Rtf(), c.rtf);
  EXPECT_EQ(f.Rest(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(Symbols, ControlSymbolTest, ::testing::Values(
    SymbolCase{"acute", "'e.", 0, "\\'e9", "."},
    SymbolCase{"acute_in_tabbing", "'e.", 1, "", "e."},
    SymbolCase{"grave", "`e.", 0, "\\'e8", "."},
    SymbolCase{"grave_in_tabbing", "`e.", 1, "", "e."},
    SymbolCase{"hyphen", "-x", 0, "\\-", "x"},
    SymbolCase{"hyphen_in_tabbing", "-x", 1, "", "x"},
    SymbolCase{"text_symbol_in_tabbing_too", "#x", 1, "#", "x"},
    SymbolCase{"eszett", "3x", 0, "\\'df", "x"},
    SymbolCase{"line_break_takes_star_and_blanks", "\\*  [2pt]", 0, "\\par ", "[2pt]"},
    SymbolCase{"control_space_takes_blanks", "   x", 0, " ", "x"}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::string(info.param.name); });

// In tabbing, a line break also marks where the tabbing line begins.
TEST(ControlSymbol, LineBreakInTabbingMarksTheLineStart) {
  TestConversion f("\\x");
  f.InBody();
  f.q.TABBING_ON = 1;
  f.q.fRtf.put("abc");
  TranslateCommand(f.q);
  EXPECT_EQ(f.Rtf(), "abc\\par ");
  EXPECT_EQ(f.q.pos_begin_kill, 8u);
}

}  // namespace
