// Paragraph operations that other topics call directly: the indent words of
// list levels and the plain restart after headings.
#include <gtest/gtest.h>

#include "document/paragraphs.h"
#include "test_conversion.h"

namespace {

using Fixture = TestConversion;

TEST(DoIndent, ListLevelsWriteTabAndIndents) {
  for (int mode : {kLevelItemize, kLevelEnumerate, kLevelDescription}) {
    Fixture f;
    // iEnvCount is the index of the current level, so the mode goes into the entry of the same
    // number for DoIndent to find it.
    f.q.iEnvCount = 3;
    f.q.environ_mode[3] = mode;
    f.q.para.indent = 1024;
    f.q.para.right_indent = 512;
    f.q.para.NextIndent = 0;  // lists ignore \noindent: their indent is fixed
    DoIndent(f.q);
    EXPECT_EQ(f.Rtf(), "\\tx240\\fi0\\li1024\\ri512 ") << "mode " << mode;
  }
}

TEST(DoIndent, OtherLevelsWriteFirstLineIndent) {
  Fixture f;
  f.q.iEnvCount = 2;
  f.q.environ_mode[2] = kLevelQuote;
  f.q.parindent[2] = 425;
  DoIndent(f.q);
  // The call above wrote the level's own 425; with NextIndent at 0 the same level gives \fi0
  // instead.
  f.q.para.NextIndent = 0;
  DoIndent(f.q);
  EXPECT_EQ(f.Rtf(), "\\fi425 \\fi0 ");
}

TEST(CmdParPlain, EndsOnceAndRestartsPlainEveryTime) {
  Fixture f;
  f.q.iEnvCount = 1;
  f.q.environ_mode[1] = kLevelCenter;
  f.q.alignment[1] = 'c';
  f.q.parindent[1] = 0;
  f.q.para.FutureSkip = 30;
  CmdParPlain(f.q, 0);
  EXPECT_EQ(f.Rtf(), "\n\\par\\sb30 \\fi0 \\pard\\plain\\qc \\fi0 ");
  EXPECT_EQ(f.q.para.FutureSkip, 0);
  EXPECT_EQ(f.q.para.bPard, 0);
  EXPECT_EQ(f.q.IgnoreSpaces, 1);
  // The first call has ended the paragraph and used up the skip of 30, so this one adds only
  // \pard\plain\qc \fi0, without a second \par or \sb30.
  CmdParPlain(f.q, 0);
  EXPECT_EQ(f.Rtf(), "\n\\par\\sb30 \\fi0 \\pard\\plain\\qc \\fi0 \\pard\\plain\\qc \\fi0 ");
}

TEST(DoBeginparagraph, NegativeSpaceIsDroppedNotWritten) {
  Fixture f;
  f.q.para.FutureSkip = -200;
  DoBeginparagraph(f.q);
  EXPECT_EQ(f.Rtf(), "");
  // The skip is cleared even though nothing was written, so -200 cannot carry over into a later
  // paragraph.
  EXPECT_EQ(f.q.para.FutureSkip, 0);
}

}  // namespace
