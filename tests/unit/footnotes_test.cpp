// Footnote marks by context, and the re-scanning of stored text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/scanner.h"
#include "document/footnotes.h"
#include "test_conversion.h"

namespace {

struct Fixture : TestConversion {
  explicit Fixture(const std::string& input) : TestConversion(input) { InBody(); }
};

TEST(CmdFootNote, TitleLinesGetAStarMark) {
  for (int mode : {kLevelTitle, kLevelAuthor}) {
    Fixture f("{T}");
    f.q.environ_mode[1] = mode;
    CmdFootNote(f.q, 0);
    EXPECT_EQ(f.q.fRtf.bytes(),
              "{\\up6\\f0\\b0\\i0\\scaps0 \\fs20 *{\\footnote \\pard\\plain\\qj \\lang1031"
              "{\\up6\\f0\\b0\\i0\\scaps0 \\fs14 *}{\\f0\\b0\\i0\\scaps0 \\fs16 {T}}}}");
    EXPECT_EQ(f.q.iEnvCount, 1);
  }
}

TEST(ConvertString, EmptyTextIsAnEmptyGroupAndTheInputComesBack) {
  Fixture f("rest");
  f.q.linenumber = 7;
  ConvertString(f.q, "");
  EXPECT_EQ(f.q.fRtf.bytes(), "{}");
  EXPECT_EQ(f.q.linenumber, 7);
  EXPECT_EQ(f.q.BracketLevel, 1);
  EXPECT_EQ(f.q.iEnvCount, 1);
  EXPECT_EQ(f.Rest(), "rest");
}

TEST(ConvertString, StoredLineFeedsDoNotCountInTheInput) {
  Fixture f("");
  f.q.linenumber = 3;
  ConvertString(f.q, "a\nb");
  EXPECT_EQ(f.q.fRtf.bytes(), "{a b}");
  EXPECT_EQ(f.q.linenumber, 3);
}

}  // namespace
