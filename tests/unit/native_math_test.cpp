// The math reader and the RTF math writer: LaTeX math source to Office Math
// control words.  The expected RTF is worked out by hand from the Office Math
// element of each construct (rtf-notes.md lists the forms LibreOffice was
// seen to import) and from what LibreOffice needs to read it as meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/native/math_reader.h"
#include "math/native/rtf_display_writer.h"
#include "math/native/rtf_math_writer.h"

namespace {

// The RTF math of a formula's one row, without the zone around it.
std::string Math(const std::string& source, MathLayout layout = MathLayout::kInline) {
  const MathReadResult result = ReadMath(source, layout);
  if (!result.ok) return "NOT READ: " + result.problem;
  std::string out;
  WriteRtfMath(result.formula.rows[0].cells[0], false, out);
  const std::string open = "{\\mmath{\\*\\moMath";
  EXPECT_EQ(out.compare(0, open.size(), open), 0) << out;
  EXPECT_EQ(out.substr(out.size() - 2), "}}") << out;
  return out.substr(open.size(), out.size() - open.size() - 2);
}

std::string Display(const std::string& source) { return Math(source, MathLayout::kDisplay); }

struct Case {
  const char* latex;
  const char* rtf;
};

TEST(NativeMathWriter, WritesEachConstructAsItsOfficeMathElement) {
  const Case cases[] = {
      {"x", "{\\*\\mr x}"},
      // amsthm's \qedhere writes nothing: the proof's end has the square.
      {"x\\qedhere", "{\\*\\mr x}"},
      {"x^2", "{\\*\\msSup{\\*\\me{\\*\\mr x}}{\\*\\msup{\\*\\mr 2}}}"},
      {"x_i^2", "{\\*\\msSubSup{\\*\\me{\\*\\mr x}}{\\*\\msub{\\*\\mr i}}{\\*\\msup{\\*\\mr 2}}}"},
      {"x^{10}_i", "{\\*\\msSubSup{\\*\\me{\\*\\mr x}}{\\*\\msub{\\*\\mr i}}{\\*\\msup{\\*\\mr 10}}}"},
      // A prime is a superscript; two are one double prime.
      {"y''", "{\\*\\msSup{\\*\\me{\\*\\mr y}}{\\*\\msup{\\*\\mr \\u8243?}}}"},
      {"x'^2", "{\\*\\msSup{\\*\\me{\\*\\mr x}}{\\*\\msup{\\*\\mr \\u8242?}{\\*\\mr 2}}}"},
      {"{}^{14}_{6}C", "{\\*\\msPre{\\*\\msub{\\*\\mr 6}}{\\*\\msup{\\*\\mr 14}}{\\*\\me{\\*\\mr C}}}"},
      {"\\frac{a}{b}", "{\\*\\mf{\\*\\mnum{\\*\\mr a}}{\\*\\mden{\\*\\mr b}}}"},
      {"\\dfrac12", "{\\*\\mf{\\*\\mnum{\\*\\mr 1}}{\\*\\mden{\\*\\mr 2}}}"},
      {"a \\over b", "{\\*\\mf{\\*\\mnum{\\*\\mr a}}{\\*\\mden{\\*\\mr b}}}"},
      {"\\binom{n}{k}",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr )}}{\\*\\me{\\*\\mf{\\*\\mfPr{\\*\\mtype noBar}}"
       "{\\*\\mnum{\\*\\mr n}}{\\*\\mden{\\*\\mr k}}}}}"},
      {"{n \\choose k}",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr )}}{\\*\\me{\\*\\mf{\\*\\mfPr{\\*\\mtype noBar}}"
       "{\\*\\mnum{\\*\\mr n}}{\\*\\mden{\\*\\mr k}}}}}"},
      {"\\sqrt{x}", "{\\*\\mrad{\\*\\mradPr{\\*\\mdegHide on}}{\\*\\mdeg}{\\*\\me{\\*\\mr x}}}"},
      {"\\sqrt[3]{y}", "{\\*\\mrad{\\*\\mdeg{\\*\\mr 3}}{\\*\\me{\\*\\mr y}}}"},
      // In-line, a sum's limits stand beside it, as LaTeX sets them.
      {"\\sum_{i=1}^{n} i",
       "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8721?}{\\*\\mlimLoc subSup}}{\\*\\msub{\\*\\mr i}{\\*\\mr =}"
       "{\\*\\mr 1}}{\\*\\msup{\\*\\mr n}}{\\*\\me{\\*\\mr i}}}"},
      {"\\sum\\limits_i a",
       "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8721?}{\\*\\mlimLoc undOvr}{\\*\\msupHide on}}"
       "{\\*\\msub{\\*\\mr i}}{\\*\\msup}{\\*\\me{\\*\\mr a}}}"},
      // The operand of a large operator ends at a + outside brackets.
      {"\\int (a+b)\\,dx + c",
       "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8747?}{\\*\\mlimLoc subSup}{\\*\\msubHide on}{\\*\\msupHide on}}"
       "{\\*\\msub}{\\*\\msup}{\\*\\me{\\*\\mr (}{\\*\\mr a}{\\*\\mr +}{\\*\\mr b}{\\*\\mr )}{\\*\\mr \\u8201?}"
       "{\\*\\mr dx}}}{\\*\\mr +}{\\*\\mr c}"},
      {"\\left( a \\right]", "{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr ]}}{\\*\\me{\\*\\mr a}}}"},
      {"\\left. a \\middle| b \\right\\}",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr }{\\*\\msepChr |}{\\*\\mendChr \\}}}{\\*\\me{\\*\\mr a}}{\\*\\me{\\*\\mr b}}}"},
      {"\\left\\langle x \\right\\rangle",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr \\u10216?}{\\*\\mendChr \\u10217?}}{\\*\\me{\\*\\mr x}}}"},
      {"\\hat{x}", "{\\*\\macc{\\*\\maccPr{\\*\\mchr \\u770?}}{\\*\\me{\\*\\mr x}}}"},
      {"\\overline{ab}", "{\\*\\mbar{\\*\\mbarPr{\\*\\mpos top}}{\\*\\me{\\*\\mr ab}}}"},
      {"\\underline{a}", "{\\*\\mbar{\\*\\mbarPr{\\*\\mpos bot}}{\\*\\me{\\*\\mr a}}}"},
      {"\\overbrace{a+b}^{n}",
       "{\\*\\mlimUpp{\\*\\me{\\*\\mgroupChr{\\*\\mgroupChrPr{\\*\\mchr \\u9182?}{\\*\\mpos top}{\\*\\mvertJc bot}}"
       "{\\*\\me{\\*\\mr a}{\\*\\mr +}{\\*\\mr b}}}}{\\*\\mlim{\\*\\mr n}}}"},
      {"\\underbrace{a}_{k}",
       "{\\*\\mlimLow{\\*\\me{\\*\\mgroupChr{\\*\\mgroupChrPr{\\*\\mchr \\u9183?}{\\*\\mpos bot}{\\*\\mvertJc top}}"
       "{\\*\\me{\\*\\mr a}}}}{\\*\\mlim{\\*\\mr k}}}"},
      {"\\underset{x}{\\arg}",
       "{\\*\\mlimLow{\\*\\me{\\*\\mr{\\*\\mnor}{\\*\\msty p}arg}}{\\*\\mlim{\\*\\mr x}}}"},
      {"\\sin x", "{\\*\\mfunc{\\*\\mfName{\\*\\mr{\\*\\msty p}sin}}{\\*\\me{\\*\\mr x}}}"},
      {"\\sin^2 x",
       "{\\*\\mfunc{\\*\\mfName{\\*\\msSup{\\*\\me{\\*\\mr{\\*\\msty p}sin}}{\\*\\msup{\\*\\mr 2}}}}{\\*\\me{\\*\\mr x}}}"},
      // A function takes the brackets after it whole.
      {"\\log(x+1)",
       "{\\*\\mfunc{\\*\\mfName{\\*\\mr{\\*\\msty p}log}}{\\*\\me{\\*\\mr (}{\\*\\mr x}{\\*\\mr +}{\\*\\mr 1}{\\*\\mr )}}}"},
      {"\\max = 1", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}max}{\\*\\mr =}{\\*\\mr 1}"},
      {"\\begin{pmatrix}1&0\\\\0&1\\end{pmatrix}",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr )}}{\\*\\me{\\*\\mm{\\*\\mmr{\\*\\me{\\*\\mr 1}}{\\*\\me{\\*\\mr 0}}}"
       "{\\*\\mmr{\\*\\me{\\*\\mr 0}}{\\*\\me{\\*\\mr 1}}}}}}"},
      // array's columns; a short row gets its missing cells.
      {"\\begin{array}{l|r}a&b\\\\c\\end{array}",
       "{\\*\\mm{\\*\\mmPr{\\*\\mmcs{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc left}}}{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}"
       "{\\*\\mmcJc right}}}}}{\\*\\mmr{\\*\\me{\\*\\mr a}}{\\*\\me{\\*\\mr b}}}{\\*\\mmr{\\*\\me{\\*\\mr c}}{\\*\\me{\\*\\mr "
       "\\u8290?}}}}"},
      // A p column is set at the left; @{} takes no column; *{n}{..} repeats.
      {"\\begin{array}{p{2cm}@{.}*{2}{c}}a&b&c\\end{array}",
       "{\\*\\mm{\\*\\mmPr{\\*\\mmcs{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc left}}}{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}"
       "{\\*\\mmcJc center}}}{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc center}}}}}{\\*\\mmr{\\*\\me{\\*\\mr a}}"
       "{\\*\\me{\\*\\mr b}}{\\*\\me{\\*\\mr c}}}}"},
      {"\\begin{cases}a&x>0\\\\b&\\text{else}\\end{cases}",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr \\{}{\\*\\mendChr }}{\\*\\me{\\*\\mm{\\*\\mmPr{\\*\\mmcs{\\*\\mmc{\\*\\mmcPr"
       "{\\*\\mcount 1}{\\*\\mmcJc left}}}{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc left}}}}}{\\*\\mmr{\\*\\me{\\*\\mr a}}"
       "{\\*\\me{\\*\\mr x}{\\*\\mr >}{\\*\\mr 0}}}{\\*\\mmr{\\*\\me{\\*\\mr b}}{\\*\\me{\\*\\mr{\\*\\mnor}{\\*\\msty p}else}}}}}}"},
      {"\\substack{i<n\\\\j}",
       "{\\*\\meqArr{\\*\\me{\\*\\mr i}{\\*\\mr <}{\\*\\mr n}}{\\*\\me{\\*\\mr j}}}"},
      {"\\phantom{x}", "{\\*\\mphant{\\*\\mphantPr{\\*\\mshow off}}{\\*\\me{\\*\\mr x}}}"},
      {"\\boxed{x}", "{\\*\\mborderBox{\\*\\me{\\*\\mr x}}}"},
      {"\\xrightarrow{f}", "{\\*\\mlimUpp{\\*\\me{\\*\\mr \\u8594?}}{\\*\\mlim{\\*\\mr f}}}"},
      // Alphabets as Unicode's mathematical letters; upright and text as normal text.
      {"\\mathbb{R}", "{\\*\\mr \\u8477?}"},
      {"\\mathbf{x}", "{\\*\\mr \\u-10187?\\u-9167?}"},
      {"\\mathrm{d}x", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}d}{\\*\\mr x}"},
      {"\\text{if } x", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}if }{\\*\\mr x}"},
      {"\\textbf{A}", "{\\*\\mr{\\*\\mnor}{\\*\\msty b}A}"},
      {"\\Gamma\\alpha\\infty", "{\\*\\mr{\\*\\msty p}\\u915?}{\\*\\mr \\u945?}{\\*\\mr \\u8734?}"},
      {"\\not= \\not\\in", "{\\*\\mr \\u8800?}{\\*\\mr \\u8713?}"},
      {"a\\quad b\\,c", "{\\*\\mr a}{\\*\\mr \\u8195?}{\\*\\mr b}{\\*\\mr \\u8201?}{\\*\\mr c}"},
      {"\\displaystyle a\\!\\relax", "{\\*\\mr a}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Math(c.latex), c.rtf) << c.latex;
}

TEST(NativeMathWriter, DisplayStyleSetsLimitsUnderTheirOperator) {
  EXPECT_EQ(Display("\\sum_i a"),
            "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8721?}{\\*\\mlimLoc undOvr}{\\*\\msupHide on}}"
            "{\\*\\msub{\\*\\mr i}}{\\*\\msup}{\\*\\me{\\*\\mr a}}}");
  EXPECT_EQ(Display("\\int_0^1 f"),
            "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8747?}{\\*\\mlimLoc subSup}}"
            "{\\*\\msub{\\*\\mr 0}}{\\*\\msup{\\*\\mr 1}}{\\*\\me{\\*\\mr f}}}");
  EXPECT_EQ(Display("\\lim_{n\\to\\infty} a"),
            "{\\*\\mfunc{\\*\\mfName{\\*\\mlimLow{\\*\\me{\\*\\mr{\\*\\msty p}lim}}{\\*\\mlim{\\*\\mr n}"
            "{\\*\\mr \\u8594?}{\\*\\mr \\u8734?}}}}{\\*\\me{\\*\\mr a}}}");
  // \textstyle in a display, and \nolimits, set them beside it again.
  EXPECT_EQ(Display("\\textstyle\\lim_n a"),
            "{\\*\\mfunc{\\*\\mfName{\\*\\msSub{\\*\\me{\\*\\mr{\\*\\msty p}lim}}{\\*\\msub{\\*\\mr n}}}}{\\*\\me{\\*\\mr a}}}");
  EXPECT_EQ(Display("\\sum\\nolimits_i a"),
            "{\\*\\mnary{\\*\\mnaryPr{\\*\\mchr \\u8721?}{\\*\\mlimLoc subSup}{\\*\\msupHide on}}"
            "{\\*\\msub{\\*\\mr i}}{\\*\\msup}{\\*\\me{\\*\\mr a}}}");
}

// LibreOffice reads the runs as StarMath text: among the forms that mean
// the same to Word, the writer picks those it reads right.
TEST(NativeMathWriter, ChoosesTheFormsLibreOfficeReadsAsMeant) {
  const Case cases[] = {
      // Letters side by side are one run, but never a StarMath keyword.
      {"dx", "{\\*\\mr dx}"},
      {"to", "{\\*\\mr t}{\\*\\mr o}"},
      {"over", "{\\*\\mr o}{\\*\\mr v}{\\*\\mr e}{\\*\\mr r}"},
      {"\\mathrm{abc}", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}abc}"},
      // Brackets that StarMath pairs stay runs; around what is taller, or
      // with scripts on the closing one, they are a delimiter.
      {"f(x)", "{\\*\\mr f}{\\*\\mr (}{\\*\\mr x}{\\*\\mr )}"},
      {"(x+1)^2",
       "{\\*\\msSup{\\*\\me{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr )}}{\\*\\me{\\*\\mr x}{\\*\\mr +}"
       "{\\*\\mr 1}}}}{\\*\\msup{\\*\\mr 2}}}"},
      {"(\\frac12)",
       "{\\*\\md{\\*\\mdPr{\\*\\mbegChr (}{\\*\\mendChr )}}{\\*\\me{\\*\\mf{\\*\\mnum{\\*\\mr 1}}{\\*\\mden{\\*\\mr 2}}}}}"},
      // One without its partner is normal text: StarMath refuses it bare.
      {"[0,1)", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}[}{\\*\\mr 0}{\\*\\mr ,}{\\*\\mr 1}{\\*\\mr{\\*\\mnor}{\\*\\msty p})}"},
      {"f()", "{\\*\\mr f}{\\*\\mr (}{\\*\\mr \\u8290?}{\\*\\mr )}"},
      // Bars in pairs are a delimiter; a lone one is text (StarMath's "or").
      {"|x|", "{\\*\\md{\\*\\mdPr{\\*\\mbegChr |}{\\*\\mendChr |}}{\\*\\me{\\*\\mr x}}}"},
      {"P(q|A)", "{\\*\\mr P}{\\*\\mr (}{\\*\\mr q}{\\*\\mr{\\*\\mnor}{\\*\\msty p}|}{\\*\\mr A}{\\*\\mr )}"},
      // A relation without its operand gets an invisible one.
      {"=b", "{\\*\\mr \\u8290?}{\\*\\mr =}{\\*\\mr b}"},
      {"a+", "{\\*\\mr a}{\\*\\mr +}{\\*\\mr \\u8290?}"},
      {"<<", "{\\*\\mr \\u8290?}{\\*\\mr <}{\\*\\mr \\u8290?}{\\*\\mr <}{\\*\\mr \\u8290?}"},
      {"\\frac{}{x}", "{\\*\\mf{\\*\\mnum{\\*\\mr \\u8290?}}{\\*\\mden{\\*\\mr x}}}"},
      // StarMath's own characters, and its escape and quote.
      {"\\#\\&", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}#}{\\*\\mr{\\*\\mnor}{\\*\\msty p}&}"},
      {"\\backslash", "{\\*\\mr \\u8726?}"},
      {"\\text{a \"b\"}", "{\\*\\mr{\\*\\mnor}{\\*\\msty p}a \\u8221?b\\u8221?}"},
      {"a*b", "{\\*\\mr a}{\\*\\mr \\u8727?}{\\*\\mr b}"},
      // Function names StarMath does not know are normal text, so it sets them upright.
      {"\\operatorname{atan} x", "{\\*\\mfunc{\\*\\mfName{\\*\\mr{\\*\\mnor}{\\*\\msty p}atan}}{\\*\\me{\\*\\mr x}}}"},
      {"\\{x\\}", "{\\*\\mr \\{}{\\*\\mr x}{\\*\\mr \\}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Math(c.latex), c.rtf) << c.latex;
}

TEST(NativeMathReader, NamesWhatItCannotReadAndWhere) {
  struct Problem {
    const char* source;
    const char* problem;
    size_t at;
  };
  const Problem problems[] = {
      {"a+\\foo x", "\\foo", 2},
      {"a^{b", "a { without its }", 2},
      {"a}b", "a } without its {", 1},
      {"\\frac{a}", "an argument missing at the end", 8},
      {"\\left( a", "\\left without its \\right", 0},
      {"a \\right)", "\\right out of place", 2},
      {"x^2^3", "double superscript", 3},
      {"a & b", "& outside an array or aligned rows", 2},
      {"a \\\\ b", "\\\\ out of place", 2},
      {"\\begin{foo} x \\end{foo}", "\\begin{foo}", 0},
      {"\\begin{matrix} a", "\\begin{matrix} without its \\end", 0},
      {"\\begin{matrix} a \\end{pmatrix}", "\\end{pmatrix} for \\begin{matrix}", 30},
      {"\\sqrt[3", "a [ without its ]", 0},
      {"\\left\\foo a\\right)", "\\foo as a delimiter", 5},
      {"\\text{\\foo}", "\\foo", 6},
      {"a\\limits", "\\limits after no operator", 1},
      {"\\operatorname{\\frac ab}", "\\operatorname of more than letters", 0},
      {"\\begin{matrix} a \\intertext{b} \\end{matrix}", "\\intertext out of place", 17},
      {"\\substack{a \\intertext{b}}", "\\intertext", 12},
      {"x^", "an argument missing at the end", 2},
      {"\xff", "a byte that is no UTF-8 character", 0},
  };
  for (const Problem& p : problems) {
    const MathReadResult result = ReadMath(p.source, MathLayout::kInline);
    EXPECT_FALSE(result.ok) << p.source;
    EXPECT_EQ(result.problem, p.problem) << p.source;
    EXPECT_EQ(result.problem_at, p.at) << p.source;
  }
  // Nesting has a bound, so that no source can exhaust the stack.
  const std::string deep = std::string(5000, '{') + "x" + std::string(5000, '}');
  const MathReadResult result = ReadMath(deep, MathLayout::kInline);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.problem, "nesting deeper than 100");
}

// Every cut of real formulas is read or refused, and what is read is one
// balanced group: no source makes a broken RTF group.
TEST(NativeMathReader, EveryCutOfAFormulaIsReadWholeOrRefused) {
  const std::string sources[] = {
      "\\left(\\frac{\\partial f}{\\partial x}\\right)_{y}^{2} = \\sum_{i=1}^{n}\\sqrt[3]{x_i'}",
      "\\begin{pmatrix} a & \\text{b \"c\"} \\\\ \\hat{d} & |e| \\end{pmatrix}\\{\\}\\#",
      "\\overbrace{a+b}^{n} \\stackrel{def}{=} \\lim\\limits_{x\\to0} [0,1) \\mathbb{R}^{\\mathcal{L}}",
  };
  for (const std::string& source : sources) {
    for (size_t cut = 0; cut <= source.size(); ++cut) {
      for (const std::string& piece : {source.substr(0, cut), source.substr(0, cut) + source.substr(cut + (cut < source.size()))}) {
        const MathReadResult result = ReadMath(piece, MathLayout::kDisplay);
        if (!result.ok) {
          EXPECT_FALSE(result.problem.empty()) << piece;
          EXPECT_LE(result.problem_at, piece.size()) << piece;
          continue;
        }
        std::string out;
        WriteRtfMath(result.formula.rows[0].cells[0], true, out);
        int depth = 0;
        for (size_t i = 0; i < out.size(); ++i) {
          if (out[i] == '\\') {
            ++i;
          } else if (out[i] == '{') {
            ++depth;
          } else if (out[i] == '}') {
            ASSERT_GT(depth, 0) << piece << "\n" << out;
            --depth;
          }
        }
        EXPECT_EQ(depth, 0) << piece << "\n" << out;
      }
    }
  }
}

TEST(NativeMathReader, ReadsTheRowsOfADisplayWithTheirNumbering) {
  const MathReadResult align = ReadMath(
      "a &= b \\label{x}\\\\ c &= d \\nonumber\\\\ % comment \\\\\n e \\tag*{A} \\label{y}\\label{z} \\\\",
      MathLayout::kAligned);
  ASSERT_TRUE(align.ok) << align.problem;
  ASSERT_EQ(align.formula.rows.size(), 3u);
  const std::vector<MathDisplayRow>& rows = align.formula.rows;
  EXPECT_EQ(rows[0].cells.size(), 2u);
  EXPECT_EQ(rows[0].labels, std::vector<std::string>{"x"});
  EXPECT_TRUE(rows[0].numbered);
  EXPECT_FALSE(rows[1].numbered);
  EXPECT_EQ(rows[2].cells.size(), 1u);
  EXPECT_EQ(rows[2].tag, "A");
  EXPECT_TRUE(rows[2].tag_star);
  EXPECT_EQ(rows[2].labels, (std::vector<std::string>{"y", "z"}));

  // A display that is one split alone is its rows; its label stays with the first.
  const MathReadResult split = ReadMath("\\label{s}\\begin{split} a&=b\\\\&=c \\end{split}", MathLayout::kDisplay);
  ASSERT_TRUE(split.ok) << split.problem;
  EXPECT_EQ(split.formula.layout, MathLayout::kAligned);
  ASSERT_EQ(split.formula.rows.size(), 2u);
  EXPECT_EQ(split.formula.rows[0].labels, std::vector<std::string>{"s"});
  EXPECT_EQ(split.formula.rows[1].cells.size(), 2u);
  // Beside other material it stays inside the row, as a matrix.
  const MathReadResult beside = ReadMath("x = \\begin{aligned} a&=b\\end{aligned}", MathLayout::kDisplay);
  ASSERT_TRUE(beside.ok);
  EXPECT_EQ(beside.formula.layout, MathLayout::kDisplay);

  // \intertext is a line of text between two rows, with no number.
  const MathReadResult between = ReadMath("a&=b\\\\ \\intertext{so} c&=d", MathLayout::kAligned);
  ASSERT_TRUE(between.ok) << between.problem;
  ASSERT_EQ(between.formula.rows.size(), 3u);
  EXPECT_TRUE(between.formula.rows[1].text_between);
  EXPECT_FALSE(between.formula.rows[1].numbered);
  EXPECT_FALSE(between.formula.rows[2].text_between);
  EXPECT_EQ(between.formula.rows[2].cells.size(), 2u);
  std::string out;
  WriteRtfDisplay(between.formula, {"(1)", "", "(2)"}, 9000, out);
  EXPECT_NE(out.find("\\par\\pard\\ql so\\par\\pard\\tqr"), std::string::npos) << out;

  // amsmath lets \intertext follow a row that no \\ ended: the same rows.
  const MathReadResult after = ReadMath("a&=b \\intertext{so} c&=d", MathLayout::kAligned);
  ASSERT_TRUE(after.ok) << after.problem;
  ASSERT_EQ(after.formula.rows.size(), 3u);
  EXPECT_EQ(after.formula.rows[0].cells.size(), 2u);
  EXPECT_TRUE(after.formula.rows[1].text_between);
  EXPECT_EQ(after.formula.rows[2].cells.size(), 2u);

  // gather and multline have no columns.
  const MathReadResult gather = ReadMath("a \\\\ b & c", MathLayout::kGathered);
  EXPECT_FALSE(gather.ok);
  EXPECT_EQ(gather.problem, "& in a display without columns");
}

TEST(NativeMathDisplay, SetsRowsAtTabStopsWithTheirNumbers) {
  auto display = [](const char* source, MathLayout layout, const std::vector<std::string>& numbers) {
    const MathReadResult result = ReadMath(source, layout);
    EXPECT_TRUE(result.ok) << result.problem;
    std::string out;
    WriteRtfDisplay(result.formula, numbers, 9000, out);
    return out;
  };
  // One row, no number: a centred paragraph holding one display.
  EXPECT_EQ(display("x", MathLayout::kDisplay, {""}),
            "\\pard\\qc {\\mmath{\\*\\moMathPara{\\*\\moMath{\\*\\mr x}}}}");
  // With a number: centred at a tab stop, the number at the right margin.
  EXPECT_EQ(display("x", MathLayout::kDisplay, {"(1)"}),
            "\\pard\\tqc\\tx4500\\tqr\\tx9000\\tab {\\mmath{\\*\\moMathPara{\\*\\moMath{\\*\\mr x}}}}\\tab (1)");
  // Aligned rows: the cell before each & ends at a stop, the one after starts there.
  EXPECT_EQ(display("a&=b\\\\&=c", MathLayout::kAligned, {"(2.1)", ""}),
            "\\pard\\tqr\\tx4500\\tqr\\tx9000 \\tab {\\mmath{\\*\\moMath{\\*\\mr a}}}"
            "{\\mmath{\\*\\moMath{\\*\\mr \\u8290?}{\\*\\mr =}{\\*\\mr b}}}\\tab (2.1)"
            "\\par\\pard\\tqr\\tx4500\\tqr\\tx9000 \\tab {\\mmath{\\*\\moMath{\\*\\mr \\u8290?}{\\*\\mr =}{\\*\\mr c}}}");
  // Two pairs of columns: two stops.
  EXPECT_EQ(display("a&b&c&d", MathLayout::kAligned, {}),
            "\\pard\\tqr\\tx2250\\tqr\\tx6750\\tqr\\tx9000 \\tab {\\mmath{\\*\\moMath{\\*\\mr a}}}"
            "{\\mmath{\\*\\moMath{\\*\\mr b}}}\\tab {\\mmath{\\*\\moMath{\\*\\mr c}}}{\\mmath{\\*\\moMath{\\*\\mr d}}}");
  // multline: first row left, last row right before its number.
  EXPECT_EQ(display("a\\\\b\\\\c", MathLayout::kMultline, {"", "", "(3)"}),
            "\\pard\\ql {\\mmath{\\*\\moMathPara{\\*\\moMath{\\*\\mr a}}}}"
            "\\par\\pard\\tqc\\tx4500\\tqr\\tx9000\\tab {\\mmath{\\*\\moMathPara{\\*\\moMath{\\*\\mr b}}}}"
            "\\par\\pard\\tqr\\tx7866\\tqr\\tx9000\\tab {\\mmath{\\*\\moMathPara{\\*\\moMath{\\*\\mr c}}}}\\tab (3)");

  MathFormula formula;
  formula.rows.resize(4);
  EXPECT_EQ(RowOfOneNumber(formula), 2u);
  formula.layout = MathLayout::kMultline;
  EXPECT_EQ(RowOfOneNumber(formula), 3u);
}

TEST(NativeMathWriter, WritesTextBeyondAsciiAsUnicodeEscapes) {
  std::string out;
  AppendRtfText("a{b}\\ \xC3\xA9 \xE2\x88\x91 \xF0\x9D\x90\xB1 \x01\xff", out);
  EXPECT_EQ(out, "a\\{b\\}\\\\ \\u233? \\u8721? \\u-10187?\\u-9167? \\u-3?");
}

}  // namespace
