// Tables and tabbing beyond the sizes of a small document: more columns than
// a row of fixed strings would hold, more tab stops than a fixed array, widths
// whose sum leaves int, and the trace of a column specification.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/late_output.h"
#include "core/scanner.h"
#include "tables/column_spec.h"
#include "tables/tabbing.h"
#include "tables/rtf_tables.h"
#include "tables/tabular.h"
#include "test_conversion.h"

namespace {

using Fixture = TestConversion;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// Converts a piece of document body that starts after a written paragraph end.
std::string ConvertBody(Fixture& f) {
  f.InBody();
  f.q.ParDone = 1;
  Convert(f.q);
  return f.Rtf();
}

TEST(Tabbing, StopsBeyondAHundredAreAllWrittenByKill) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += "x\\=";
  Fixture f("\\begin{tabbing}\n" + line + "\\kill\n\\end{tabbing}");
  const std::string rtf = ConvertBody(f);
  // The k-th \= stands after 2k counted characters (the line end, then x and \= each time).
  std::string stops;
  for (int k = 1; k <= 150; ++k) stops += "\\tx" + std::to_string(2 * k / 6 * 567) + " ";
  EXPECT_EQ(rtf, "{\\par\\pard\\qj\\line " + stops + "}\\par\\pard\\line\\qj ");
}

TEST(Tabular, SixtyBorderedColumnsMakeWholeRows) {
  std::string spec;
  for (int i = 0; i < 60; ++i) spec += "|l";
  std::string cells;
  for (int i = 0; i < 70; ++i) cells += "a&";
  Fixture f("\\begin{tabular}{" + spec + "|}\\hline " + cells + "b\\\\\\end{tabular}");
  const std::string rtf = ConvertBody(f);
  // 17/61 cm per column: 158 twips.
  EXPECT_NE(rtf.find("\\clbrdrl\\brdrs \\clbrdrr\\brdrs \\cellx9480 \n"), std::string::npos);
  // Four row definitions (the start, the rule, the row after it, the row after \\), one rule.
  EXPECT_EQ(Count(rtf, "\\trowd "), 4);
  EXPECT_EQ(Count(rtf, "\\cellx"), 4 * 60);
  EXPECT_EQ(Count(rtf, "\\clbrdrt\\brdrs"), 60);
  EXPECT_EQ(Count(rtf, "\\sl-1\\cell"), 60);
  // The 70 & of one row give the 59 cell breaks the row has room for.
  EXPECT_EQ(Count(rtf, "\\cell\\pard \\intbl "), 59);
  EXPECT_EQ(Count(f.out.str(), " & past the last column"), 11);
}

TEST(Tabular, SpecificationIsReadUpTo127Characters) {
  Fixture f("\\begin{tabular}{" + std::string(130, 'c') + "}\\end{tabular}");
  const std::string rtf = ConvertBody(f);
  EXPECT_EQ(Count(rtf, "\\cellx"), 127);
}

TEST(Tabular, RightEdgesBeyondIntAreHeldAtTheEnd) {
  Fixture f("\\begin{tabular}{p{99999999in}p{99999999in}}\\end{tabular}");
  const std::string rtf = ConvertBody(f);
  EXPECT_NE(rtf.find("\\cellx2147483647 \\cellx2147483647 \n"), std::string::npos) << rtf;
}

TEST(Tabular, TraceShowsEveryCharacterAndTheWidths) {
  Fixture f("{p{1cm}|l}");
  f.InBody();
  f.q.ParDone = 1;
  f.q.Debug = 1;
  CmdTabular(f.q, kBeginFlag | kLevelTabular);
  EXPECT_EQ(f.out.str(),
            "\nTabular params=p{1cm}|l"
            "<p><{>pcell = TRUE!<1> '1'<c> 'c'<m> 'm'<}>"
            "\nTabular-p=1cm\n>DimenToTwips 1.000000, cm\n<DimenToTwips 569\nCell Size (twips)=569"
            "<|><l>"
            "\n>DimenToTwips 5.666667, cm\n<DimenToTwips 3224");
  EXPECT_EQ(f.Rtf(), "{\n\\trowd \\cellx569 \\clbrdrl\\brdrs \\cellx3793 \n\\pard\\intbl \\li100\\ri100\\ql ");
}

// Under target=modern a row whose only text is known at the end (a slot, the
// way late output keeps it) is a row all the same: the rule after it ends it
// and becomes its bottom border, instead of the row being taken back as an
// empty one along with its slot.
TEST(Tabular, ModernRowOfLateTextOnlyIsKeptUnderItsRule) {
  Fixture f("{l}");
  UseTarget(f.q, RtfTarget::kModern);
  f.InBody();
  f.q.ParDone = 1;
  CmdRtfTable(f.q, kBeginFlag | kTableTabular);
  ReserveLateText(f.q, [](Conversion&, size_t, std::string& out) { out += "late"; }, 0);
  CmdHline(f.q, 0);
  CmdRtfTable(f.q, kTableTabular);
  std::string rtf;
  WriteFilledOutput(f.q, [&rtf](std::string_view piece) {
    rtf += piece;
    return true;
  });
  EXPECT_EQ(rtf, "{\n\\trowd \\clbrdrb\\brdrs\\cellx4836 \n\\pard\\intbl \\li100\\ri100\\ql late\\cell\\row}");
}

// Under target=modern a stray \end{table} closes no float: a caption after
// it, outside every float, is the classic subsection heading and no
// numbered table caption.
TEST(Table, ModernStrayEndLeavesTheNextCaptionOutsideAFloat) {
  Fixture f("\\end{table}\n\\caption{Late}\n\\begin{table}\\caption{In}\\end{table}");
  UseTarget(f.q, RtfTarget::kModern);
  const std::string rtf = ConvertBody(f);
  EXPECT_EQ(Count(rtf, "Table "), 1) << rtf;
  EXPECT_GT(rtf.find("Table 1: "), rtf.find("Late")) << rtf;
}

// A column specification as the array package reads it: each column's
// kind and width, its rules, what >{} and <{} put around its cells (the
// alignment commands taken out), @{} between columns (no margin on those
// sides), *{n}{..} repeated, and a column type of another package with its
// arguments.
TEST(Tabular, ColumnSpecificationOfTheArrayPackage) {
  TestConversion f;
  const ColumnSpec spec = ReadColumnSpec(
      f.q, "@{[}>{\\bfseries}l<{:} *{2}{c} m{1in} | >{\\centering\\arraybackslash}p{2in}||b{1in}@{.}"
           "D{.}{,}{2} S[table-format=2.1] @{\\hspace{1em}}X|");
  ASSERT_EQ(spec.columns.size(), 9u);
  std::string kinds, aligns, rules;
  for (const TableColumn& c : spec.columns) {
    kinds += c.align;
    aligns += c.text_align;
    rules += static_cast<char>('0' + c.rule_before);
  }
  EXPECT_EQ(kinds, "lccmpblcX");    // D is an l column, S a c one
  EXPECT_EQ(aligns, "lcclcllcl");   // >{\centering} centres the p column
  EXPECT_EQ(rules, "000012000");
  EXPECT_EQ(spec.final_rule, 1);
  EXPECT_EQ(spec.lead, "[");
  EXPECT_EQ(spec.columns[0].before, "\\bfseries");
  EXPECT_EQ(spec.columns[0].after, ":");
  EXPECT_FALSE(spec.columns[0].pad_left);
  EXPECT_EQ(spec.columns[3].width, 1445);  // 1 in
  EXPECT_EQ(spec.columns[4].before, "");
  EXPECT_EQ(spec.columns[5].after, ".");
  EXPECT_FALSE(spec.columns[5].pad_right);
  EXPECT_FALSE(spec.columns[6].pad_left);
  // Space between columns is no text of a cell.
  EXPECT_EQ(spec.columns[7].after, "");
  EXPECT_FALSE(spec.columns[8].pad_left);
}

}  // namespace
