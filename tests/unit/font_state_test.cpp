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
  // The level selects the entry of each curr_font array that is written, so the values below go
  // into entry 1.
  f.q.iEnvCount = 1;
  f.q.curr_fontsize[1] = 28;
  f.q.curr_fontnumb[1] = 2;
  f.q.curr_fontbold[1] = 1;
  f.q.curr_fontscap[1] = 1;
  CmdRestoreFont(f.q);
  // Italics were never set, yet \i0 is written: all attributes are spelled out, so the text does
  // not depend on the formatting before it.
  EXPECT_EQ(f.q.fRtf.bytes(), "\\fs28\\f2\\b1\\i0\\scaps1 ");
  EXPECT_EQ(f.q.curr_fontsize[1], 28);
}

struct SizeCase {
  // The size in twentieths of the document's base size, so 20 is the normal size.
  int code;
  const char* name;
};

// Test names must be unique and may hold only letters, digits and underscores, so the number is
// used instead of the LaTeX name with its backslash.
std::string SizeCaseName(const ::testing::TestParamInfo<SizeCase>& info) {
  return "code_" + std::to_string(info.param.code);
}

class SizeNameTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeNameTest, NamesTheLargestBoundNotAbove) {
  Fixture f;
  // The base size is in half-points, as in \fs, so 24 means 12pt.
  f.q.cls.fontsize = 24;
  CmdFontSize(f.q, GetParam().code);
  EXPECT_STREQ(f.q.LatexSize[0], GetParam().name);
  // Multiplying first keeps the precision, and the division then drops the remainder: code 19
  // gives 456 / 20 = 22, and code 13 gives 312 / 20 = 15.
  EXPECT_EQ(f.q.curr_fontsize[0], GetParam().code * 24 / 20);
}

// Values on both sides of a bound show where the name changes: 13 is still \tiny but 14 is
// \scriptsize, and 33 is \Large but 34 is \LARGE. Above the last bound the name stays \HUGE.
INSTANTIATE_TEST_SUITE_P(Bounds, SizeNameTest,
                         ::testing::Values(SizeCase{0, "\\tiny"}, SizeCase{13, "\\tiny"},
                                           SizeCase{14, "\\scriptsize"}, SizeCase{19, "\\small"},
                                           SizeCase{20, "\\normalsize"}, SizeCase{27, "\\large"},
                                           SizeCase{33, "\\Large"}, SizeCase{34, "\\LARGE"},
                                           SizeCase{49, "\\huge"}, SizeCase{59, "\\Huge"},
                                           SizeCase{60, "\\HUGE"}, SizeCase{200, "\\HUGE"}),
                         SizeCaseName);

// Each font code from a level whose flags are all off, and from one whose
// flags are all on, with family 7 (no font of fonts.cfg): what the code sets,
// and what it leaves as it was.
struct FontCodeCase {
  int code;
  int from;            // every flag of the level before: 0 or 1
  const char* written;
};

class SetFontTest : public ::testing::TestWithParam<FontCodeCase> {};

TEST_P(SetFontTest, SetsTheRowsFlagsAndKeepsTheRest) {
  const FontCodeCase& c = GetParam();
  Fixture f;
  f.q.cfgfiles.fonts.fonts = {{"Roman", "R"}, {"Sans Serif", "S"}, {"Typewriter", "T"}, {}};
  // Family 7 lies outside the table above, so \f7 in the output can only mean that the code left
  // the family alone.
  f.q.curr_fontnumb[0] = 7;
  f.q.curr_fontbold[0] = f.q.curr_fontital[0] = f.q.curr_fontscap[0] = c.from;
  CmdSetFont(f.q, c.code);
  EXPECT_EQ(f.Rtf(), c.written);
}

// Running each code from both states separates what it sets from what it keeps. Codes 1 to 6 and
// 11 give one result from either state, so they set everything. Codes 7 to 9 choose a family and
// clear small capitals, but keep bold and italics; 10 does the same with small capitals on. Codes
// 13 to 16 change one flag each: italics on, bold on, italics off, bold off.
INSTANTIATE_TEST_SUITE_P(Codes, SetFontTest, ::testing::Values(
    FontCodeCase{1,  0, "\\f0\\b0\\i0\\scaps0 "}, FontCodeCase{1,  1, "\\f0\\b0\\i0\\scaps0 "},
    FontCodeCase{2,  0, "\\f0\\b0\\i1\\scaps0 "}, FontCodeCase{2,  1, "\\f0\\b0\\i1\\scaps0 "},
    FontCodeCase{3,  0, "\\f1\\b0\\i0\\scaps0 "}, FontCodeCase{3,  1, "\\f1\\b0\\i0\\scaps0 "},
    FontCodeCase{4,  0, "\\f2\\b0\\i0\\scaps0 "}, FontCodeCase{4,  1, "\\f2\\b0\\i0\\scaps0 "},
    FontCodeCase{5,  0, "\\f0\\b0\\i1\\scaps0 "}, FontCodeCase{5,  1, "\\f0\\b0\\i1\\scaps0 "},
    FontCodeCase{6,  0, "\\f0\\b1\\i0\\scaps0 "}, FontCodeCase{6,  1, "\\f0\\b1\\i0\\scaps0 "},
    FontCodeCase{7,  0, "\\f0\\b0\\i0\\scaps0 "}, FontCodeCase{7,  1, "\\f0\\b1\\i1\\scaps0 "},
    FontCodeCase{8,  0, "\\f1\\b0\\i0\\scaps0 "}, FontCodeCase{8,  1, "\\f1\\b1\\i1\\scaps0 "},
    FontCodeCase{9,  0, "\\f2\\b0\\i0\\scaps0 "}, FontCodeCase{9,  1, "\\f2\\b1\\i1\\scaps0 "},
    FontCodeCase{10, 0, "\\f0\\b0\\i0\\scaps1 "}, FontCodeCase{10, 1, "\\f0\\b1\\i1\\scaps1 "},
    FontCodeCase{11, 0, "\\f0\\b0\\i0\\scaps1 "}, FontCodeCase{11, 1, "\\f0\\b0\\i0\\scaps1 "},
    FontCodeCase{13, 0, "\\f7\\b0\\i1\\scaps0 "}, FontCodeCase{13, 1, "\\f7\\b1\\i1\\scaps1 "},
    FontCodeCase{14, 0, "\\f7\\b1\\i0\\scaps0 "}, FontCodeCase{14, 1, "\\f7\\b1\\i1\\scaps1 "},
    FontCodeCase{15, 0, "\\f7\\b0\\i0\\scaps0 "}, FontCodeCase{15, 1, "\\f7\\b1\\i0\\scaps1 "},
    FontCodeCase{16, 0, "\\f7\\b0\\i0\\scaps0 "}, FontCodeCase{16, 1, "\\f7\\b0\\i1\\scaps1 "}),
    [](const ::testing::TestParamInfo<FontCodeCase>& info) {
      // Each code occurs twice, so the starting state is part of the name to keep it unique.
      return "code_" + std::to_string(info.param.code) + (info.param.from ? "_from_all_on" : "_from_all_off");
    });

TEST(TabbingOn, EmphasisAndUnderlineWriteNothingAndReadNothing) {
  Fixture f;
  f.q.TABBING_ON = 1;
  // A braced argument is waiting in the input, and the position staying at 0 below shows that none
  // of the calls took it.
  f.q.fTex = InputSource("{x}");
  CmdEmphasize(f.q, 0);
  // Opens the environment form, which the next call closes by passing the same code without the
  // flag.
  Format(f.q, 1 | kBeginFlag);
  Format(f.q, 1);
  CmdCharFormat(f.q, 3);
  EXPECT_EQ(f.q.fRtf.bytes(), "");
  EXPECT_EQ(f.q.fTex.position(), 0u);
  EXPECT_EQ(f.q.font.Em_on, 0);
  EXPECT_EQ(f.q.font.Em_env_on, 0);
}

}  // namespace
