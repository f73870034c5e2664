// Number texts of headings and list items, the enumerate level limits, and
// the matching of verbatim's end text.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/fatal.h"
#include "core/scanner.h"
#include "document/lists.h"
#include "document/titles.h"
#include "document/verbatim.h"
#include "test_conversion.h"

namespace {

struct NumberCase {
  const char* name;
  int book, report;
  int level, counter;
  const char* parent;  // the number text of the level above
  const char* text;
};

class HeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HeadingNumberTest, ChainsOntoTheLevelAbove) {
  const NumberCase& c = GetParam();
  TestConversion f;
  f.q.cls.book = c.book;
  f.q.cls.report = c.report;
  f.q.cls.article = !c.book && !c.report;
  f.q.titles.section_number[c.level] = c.counter;
  TitleState& t = f.q.titles;
  std::string* parent[] = {nullptr, nullptr, &t.thepart, &t.thechapter, &t.thesection, &t.thesubsection};
  if (c.level < 6 && parent[c.level] != nullptr) *parent[c.level] = c.parent;
  EXPECT_EQ(HeadingNumberText(f.q, c.level), c.text);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadingNumberTest, ::testing::Values(
    NumberCase{"part", 1, 0, 1, 2, "", "2"},
    NumberCase{"book_chapter_after_part", 1, 0, 2, 3, "2", "2-3"},
    NumberCase{"book_chapter_without_part", 1, 0, 2, 1, "", "-1"},
    NumberCase{"report_chapter", 0, 1, 2, 3, "", "3"},
    NumberCase{"report_section", 0, 1, 3, 2, "3", "3.2"},
    NumberCase{"book_section", 1, 0, 3, 1, "1-2", "1-2.1"},
    NumberCase{"article_section_stands_alone", 0, 0, 3, 4, "9", "4"},
    NumberCase{"subsection_before_any_section", 0, 0, 4, 1, "", ".1"},
    NumberCase{"subsubsection", 0, 0, 5, 7, "2.3", "2.3.7"},
    NumberCase{"paragraph_counts_alone", 0, 0, 7, 5, "", "5"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// However large the counters, the whole chain is written: nothing is cut at
// a buffer's end and nothing is written past one.
TEST(CmdSection, LargeCountersGiveTheWholeNumberText) {
  TestConversion f("\\subsubsection{x}");
  f.InBody();
  f.q.cls.book = 1;
  f.q.titles.thesubsection = "2147483647-2147483647.2147483647.2147483647";
  f.q.titles.section_number[5] = INT_MAX - 1;
  Convert(f.q);
  const std::string text = "2147483647-2147483647.2147483647.2147483647.2147483647";
  EXPECT_EQ(f.q.titles.thesubsubsection, text);
  EXPECT_NE(f.Rtf().find("{\\pntext\\pard\\plain\\b\\f0\\fs0\\lang1031 " + text + "\\tab}"), std::string::npos)
      << f.Rtf();
}

// A numbered heading starts every deeper counter anew; a starred one
// changes no counter.
TEST(CmdSection, CountersOfDeeperLevelsStartAgain) {
  TestConversion f("\\section{a}");
  f.InBody();
  for (int level = 1; level < kHeadingLevels; ++level) f.q.titles.section_number[level] = 5;
  Convert(f.q);
  EXPECT_EQ(f.q.titles.section_number[2], 5);
  EXPECT_EQ(f.q.titles.section_number[3], 6);
  for (int level = 4; level < kHeadingLevels; ++level) EXPECT_EQ(f.q.titles.section_number[level], 0);
  TestConversion starred("\\section*{b}");
  starred.InBody();
  starred.q.titles.section_number[3] = 5;
  starred.q.titles.section_number[4] = 5;
  Convert(starred.q);
  EXPECT_EQ(starred.q.titles.section_number[3], 5);
  EXPECT_EQ(starred.q.titles.section_number[4], 5);
}

// The abstract justifies its text and gives the level its letter back; an
// end without a begin has no letter to give back and keeps the level's own.
TEST(CmdAbstract, RestoresTheAlignmentItSaved) {
  TestConversion f;
  f.InBody();
  f.q.alignment[1] = 'c';
  CmdAbstract(f.q, kBeginFlag);
  EXPECT_EQ(f.q.alignment[1], 'j');
  CmdAbstract(f.q, 0);
  EXPECT_EQ(f.q.alignment[1], 'c');
  EXPECT_EQ(f.Rtf().substr(f.Rtf().size() - 16), "\\pard \n\r\\par\\qc ");

  TestConversion stray;
  stray.InBody();
  stray.q.alignment[1] = 'r';
  CmdAbstract(stray.q, 0);
  EXPECT_EQ(stray.Rtf(), "\\pard \n\r\\par\\qr ");
}

// A description label is set in the bold series: the shape in force stays.
TEST(CmdItem, DescriptionLabelKeepsTheShape) {
  TestConversion f("\\begin{description}\\item[K]x\\end{description}");
  f.InBody();
  f.q.curr_fontital[1] = 1;
  Convert(f.q);
  EXPECT_NE(f.Rtf().find("\\fi-340\\li512\\ri0 {\\f0\\b1\\i1\\scaps0 {K}}\\~x"), std::string::npos) << f.Rtf();
}

// The space after a section replaces what waits; after a chapter it adds to
// it.  It shows when the heading text is empty and so ends no paragraph.
TEST(CmdSection, SpaceAfterReplacesOrAdds) {
  TestConversion section("\\section*{}");
  section.InBody();
  section.q.cls.section_sa[3] = 160;
  section.q.ParDone = 1;
  section.q.para.FutureSkip = 50;
  Convert(section.q);
  EXPECT_EQ(section.q.para.FutureSkip, 160);

  TestConversion chapter("\\chapter*{}");
  chapter.InBody();
  chapter.q.cls.section_sa[2] = 200;
  chapter.q.ParDone = 1;
  chapter.q.para.FutureSkip = 50;
  Convert(chapter.q);
  EXPECT_EQ(chapter.q.para.FutureSkip, 250);
}

struct LabelCase {
  const char* name;
  int enum_level, number;
  const char* text;
};

class EnumerateLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(EnumerateLabelTest, LettersOnTheSecondLevelNumbersElsewhere) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(EnumerateLabelText(c.enum_level, c.number), c.text);
}

INSTANTIATE_TEST_SUITE_P(Labels, EnumerateLabelTest, ::testing::Values(
    LabelCase{"first_level", 1, 3, "3."},
    LabelCase{"first_level_two_digits", 1, 12, "12."},
    LabelCase{"third_level_numbers_again", 3, 2, "2."},
    LabelCase{"a", 2, 1, "(a)"},
    LabelCase{"z", 2, 26, "(z)"},
    LabelCase{"past_z", 2, 27, "(aa)"},
    LabelCase{"az", 2, 52, "(az)"},
    LabelCase{"ba", 2, 53, "(ba)"},
    LabelCase{"zz", 2, 702, "(zz)"},
    LabelCase{"aaa", 2, 703, "(aaa)"},
    LabelCase{"largest", 2, INT_MAX, "(fxshrxw)"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// The enumerate limits write to standard error alone and end the run with 1.
TEST(EnumLevel, LimitsEndTheRunWithStatusOne) {
  TestConversion up;
  up.q.lists.enum_level = 98;
  Enum_Level_Plus(up.q);
  try {
    Enum_Level_Plus(up.q);
    FAIL() << "the hundredth level was accepted";
  } catch (const FatalExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(up.err.str(), "\nquillet: Fatal error: more than 100 enum levels.");
  EXPECT_EQ(up.out.str(), "");

  TestConversion down;
  try {
    Enum_Level_Minus(down.q);
    FAIL() << "a close without an open was accepted";
  } catch (const FatalExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(down.err.str(), "\nquillet: Fatal error: too many close enum levels.");
  EXPECT_EQ(down.out.str(), "");
}

struct VerbatimCase {
  const char* name;
  const char* end;
  const char* input;
  const char* copied;
  const char* rest;
};

class OutVerbatimTest : public ::testing::TestWithParam<VerbatimCase> {};

TEST_P(OutVerbatimTest, StopsAtTheFirstWholeEndText) {
  const VerbatimCase& c = GetParam();
  TestConversion f(c.input);
  OutputBuffer copy;
  OutVerbatim(f.q, copy, c.end, 0);
  EXPECT_EQ(std::string(copy.bytes()), c.copied);
  EXPECT_EQ(f.Rest(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(EndTexts, OutVerbatimTest, ::testing::Values(
    VerbatimCase{"plain", "\\end{verbatim}", "a b\\end{verbatim}c", "a b", "c"},
    VerbatimCase{"breaking_character_starts_the_end", "\\end{verbatim}", "ab\\\\end{verbatim}c", "ab\\", "c"},
    VerbatimCase{"long_false_start", "\\end{verbatim}", "\\end{verbatim\\end{verbatim}", "\\end{verbatim", ""},
    VerbatimCase{"held_part_written_when_broken", "\\]", "\\x\\]", "\\x", ""},
    VerbatimCase{"double_dollar", "$$", "a$b$$c", "a$b", "c"},
    VerbatimCase{"triple_dollar_ends_at_the_first_two", "$$", "a$$$", "a", "$"},
    VerbatimCase{"end_text_that_repeats_its_start", "aab", "xaaab!", "xa", "!"},
    VerbatimCase{"two_shorter_starts_tried_in_turn", "aaa", "aabaaa!", "aab", "!"}),
    [](const ::testing::TestParamInfo<VerbatimCase>& info) { return std::string(info.param.name); });

}  // namespace
