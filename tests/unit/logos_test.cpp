// The logo sizes derived from the font size, and the raised-text sizes.
#include <gtest/gtest.h>

#include <string>

#include "characters/language.h"
#include "characters/logos.h"
#include "core/text.h"
#include "test_conversion.h"

namespace {

// The body, at the font size `size`.
struct Fixture : TestConversion {
  explicit Fixture(int size) {
    InBody();
    // Set after InBody, in the slot of the environment level that is then current, which is the
    // one the logo code reads.
    q.curr_fontsize[q.iEnvCount] = size;
  }
};

template <class Case>
std::string SizeName(const ::testing::TestParamInfo<Case>& info) {
  // gtest needs a distinct name for each case, so a table must not list one size twice.
  return "size_" + std::to_string(info.param.size);
}

struct LogoCase {
  int size, dn, up, asize;
};

class LogoTest : public ::testing::TestWithParam<LogoCase> {};

TEST_P(LogoTest, TeXAndLaTeX) {
  const LogoCase& c = GetParam();
  Fixture f(c.size);
  TeXlogo(f.q);
  LaTeXlogo(f.q);
  // Both logos land in one buffer, so the lowered E, and with it dn, appears twice.
  EXPECT_EQ(f.q.fRtf.bytes(), StrFormat("T{\\dn%d E}XL{\\up%d\\fs%d A}T{\\dn%d E}X", c.dn, c.up,
                                        c.asize, c.dn));
}

// The A keeps its size up to 14 and takes two thirds above: 15 gives 10, and 22 gives 14.67,
// rounded to 15.
INSTANTIATE_TEST_SUITE_P(WorkedValues, LogoTest,
                         ::testing::Values(LogoCase{20, 6, 5, 13}, LogoCase{22, 7, 5, 15},
                                           LogoCase{24, 7, 6, 16}, LogoCase{10, 3, 2, 10},
                                           LogoCase{14, 4, 3, 14}, LogoCase{15, 4, 4, 10}),
                         SizeName<LogoCase>);

struct RaisedCase {
  int size, raised, up;
};

class RaisedTest : public ::testing::TestWithParam<RaisedCase> {};

TEST_P(RaisedTest, ShrinksAboveFourteenAndLifts) {
  const RaisedCase& c = GetParam();
  Fixture f(c.size);
  CmdFrenchAbbrev(f.q, 5);
  EXPECT_EQ(f.q.fRtf.bytes(), StrFormat("{\\fs%d\\up%d e}", c.raised, c.up));
  // The smaller size must end with its group: level and size are back as they were.
  EXPECT_EQ(f.q.iEnvCount, 1);
  EXPECT_EQ(f.q.curr_fontsize[1], c.size);
}

// Above 14 the text takes three quarters, cut to a whole number: 22 gives 16. The lift follows the
// reduced size, about three tenths of it: 28 gives 21, raised by 6.
INSTANTIATE_TEST_SUITE_P(Table, RaisedTest,
                         ::testing::Values(RaisedCase{10, 10, 3}, RaisedCase{14, 14, 4},
                                           RaisedCase{16, 12, 4}, RaisedCase{20, 15, 4},
                                           RaisedCase{22, 16, 5}, RaisedCase{24, 18, 5},
                                           RaisedCase{28, 21, 6}),
                         SizeName<RaisedCase>);

}  // namespace
