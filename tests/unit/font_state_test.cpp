// The font operations that other topics call directly, and the size names
// that a size switch leaves for re-read text.
#include <gtest/gtest.h>

#include <string>

#include "characters/font_state.h"
#include "test_conversion.h"

namespace {

using Fixture = TestConversion;

TEST(CmdRestoreFont, WritesTheWholeFormatAndChangesNothing) {
  Fixture f;
  f.q.iEnvCount = 1;
  f.q.curr_fontsize[1] = 28;
  f.q.curr_fontnumb[1] = 2;
  f.q.curr_fontbold[1] = 1;
  f.q.curr_fontscap[1] = 1;
  CmdRestoreFont(f.q);
  EXPECT_EQ(f.q.fRtf.bytes(), "\\fs28\\f2\\b1\\i0\\scaps1 ");
  EXPECT_EQ(f.q.curr_fontsize[1], 28);
}

struct SizeCase {
  int code;
  const char* name;
};

std::string SizeCaseName(const ::testing::TestParamInfo<SizeCase>& info) {
  return "code_" + std::to_string(info.param.code);
}

class SizeNameTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeNameTest, NamesTheLargestBoundNotAbove) {
  Fixture f;
  f.q.cls.fontsize = 24;
  CmdFontSize(f.q, GetParam().code);
  EXPECT_STREQ(f.q.LatexSize[0], GetParam().name);
  EXPECT_EQ(f.q.curr_fontsize[0], GetParam().code * 24 / 20);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SizeNameTest,
                         ::testing::Values(SizeCase{0, "\\tiny"}, SizeCase{13, "\\tiny"},
                                           SizeCase{14, "\\scriptsize"}, SizeCase{19, "\\small"},
                                           SizeCase{20, "\\normalsize"}, SizeCase{27, "\\large"},
                                           SizeCase{33, "\\Large"}, SizeCase{34, "\\LARGE"},
                                           SizeCase{49, "\\huge"}, SizeCase{59, "\\Huge"},
                                           SizeCase{60, "\\HUGE"}, SizeCase{200, "\\HUGE"}),
                         SizeCaseName);

TEST(CmdSetFont, SeriesAndShapeKeepTheFamily) {
  Fixture f;
  f.q.curr_fontnumb[0] = 2;  // as left by a typewriter switch
  CmdSetFont(f.q, 14);
  CmdSetFont(f.q, 13);
  CmdSetFont(f.q, 16);
  CmdSetFont(f.q, 15);
  EXPECT_EQ(f.q.fRtf.bytes(),
            "\\f2\\b1\\i0\\scaps0 \\f2\\b1\\i1\\scaps0 \\f2\\b0\\i1\\scaps0 \\f2\\b0\\i0\\scaps0 ");
}

TEST(TabbingOn, EmphasisAndUnderlineWriteNothingAndReadNothing) {
  Fixture f;
  f.q.TABBING_ON = 1;
  f.q.fTex = InputSource("{x}");
  CmdEmphasize(f.q, 0);
  Format(f.q, 1 | 0x8000);
  Format(f.q, 1);
  CmdCharFormat(f.q, 3);
  EXPECT_EQ(f.q.fRtf.bytes(), "");
  EXPECT_EQ(f.q.fTex.position(), 0u);
  EXPECT_EQ(f.q.font.Em_on, 0);
  EXPECT_EQ(f.q.font.Em_env_on, 0);
}

}  // namespace
