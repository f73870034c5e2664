// Footnote marks by context, and the re-scanning of stored text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/scanner.h"
#include "document/footnotes.h"
#include "test_conversion.h"
#include "writer.h"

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

// LibreOffice drops a bookmark that holds nothing at the end of a
// paragraph, and ends one a character early when a footnote stands before it
// in its paragraph: the modern bookmark holds a hidden zero-width space for
// each, and the footnote counts until a paragraph ends.
TEST(ModernLabel, HoldsACharacterWhereLibreOfficeWouldLoseOne) {
  Fixture f("A\\label{a}\\footnote{n}B\\label{b}\\label{c}\n\nC\\label{d}.");
  UseTarget(f.q, RtfTarget::kModern);
  f.q.refs.current.number = "1";
  Convert(f.q);
  const std::string rtf = f.Rtf();
  const auto bookmark = [&rtf](const std::string& name) {
    const std::string start = "{\\*\\bkmkstart " + name + "}";
    const size_t at = rtf.find(start);
    if (at == std::string::npos) return std::string("none");
    const size_t end = rtf.find("{\\*\\bkmkend " + name + "}", at);
    return rtf.substr(at + start.size(), end - at - start.size());
  };
  EXPECT_EQ(bookmark("a"), "{\\v 1}") << rtf;             // no footnote before it
  EXPECT_EQ(bookmark("b"), "{\\v 1\\u8203?}") << rtf;    // after the footnote
  EXPECT_EQ(bookmark("c"), "{\\v 1\\u8203?}") << rtf;    // still in its paragraph
  EXPECT_EQ(bookmark("d"), "{\\v 1}") << rtf;             // the next paragraph
}

}  // namespace
