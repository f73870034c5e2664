// The head of the RTF file that the class line writes: header, style sheet
// with the class's heading styles, information group, document defaults,
// the marker group, the font table and the base size.

#include "characters/colours.h"
#include "characters/document_language.h"
#include "config/fonts.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"
#include "document/class.h"
#include "document/heading_writer.h"
#include "document/lists.h"

namespace {

// One heading style of the style sheet: the level it serves, the opening
// piece (style number, space before) and the numbering piece (style number).
struct HeadingStyleRow {
  int level;
  const char* opening;
  const char* numbering;
};

constexpr HeadingStyleRow kBookStyles[] = {
    {1, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pnucrm\\pnprev1\\pnstart1\\pnsp144}"},
    {2, "\n{\\page\\qc\\s%d\\sb%d\\keepn{\\*\\pn ",
     "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144{\\pntxtb \\endash}}"},
    {3, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144{\\pntxtb-}}"},
};
constexpr HeadingStyleRow kReportStyles[] = {
    {2, "\n{\\qc\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pnucrm\\pnprev1\\pnstart1\\pnsp144}"},
    {3, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ",
     "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144{\\pntxtb \\endash}}"},
};
constexpr HeadingStyleRow kArticleStyles[] = {
    {3, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144}"},
};
constexpr HeadingStyleRow kCommonStyles[] = {
    {4, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144{\\pntxtb.}}"},
    {5, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pndec\\pnprev1\\pnstart1\\pnsp144{\\pntxtb.}}"},
    {7, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pnucltr\\pnprev1\\pnstart1\\pnsp144{\\pntxtb.}}"},
    {8, "\n{\\s%d\\sb%d\\keepn{\\*\\pn ", "\\pnlvl%d\\pncltr\\pnprev1\\pnstart1\\pnsp144}"},
};

// Sizes and spaces of the heading levels for the base size F; all divisions
// truncate.
void ComputeHeadingTables(ClassSettings& cls) {
  const int F = cls.fontsize;
  struct { int level, size, before; } const rows[] = {
      {1, 3 * F, 20 * F},      {2, 50 * F / 20, 15 * F}, {3, 2 * F, 12 * F},
      {4, 30 * F / 20, 10 * F}, {5, 24 * F / 20, 9 * F}, {7, 22 * F / 20, 8 * F},
      {8, F, 7 * F},
  };
  for (const auto& row : rows) {
    cls.section_fontsize[row.level] = row.size;
    cls.section_sb[row.level] = row.before;
  }
  for (int i = 0; i < kHeadingLevels; ++i) cls.section_sa[i] = cls.section_sb[i] * 2 / 3;
  cls.title_fontsize = 2 * F;
  cls.author_fontsize = 30 * F / 20;
}

// The language of a style, as the target names it.
void PutStyleLanguage(Conversion& q) {
  q.fRtf.put("\\lang");
  q.writer->language->put_code(q);
}

// The heading styles of one row list, numbered on from `style`, as the
// target numbers headings.
template <size_t N>
void WriteHeadingStyles(Conversion& q, const HeadingStyleRow (&rows)[N], int& style) {
  for (const HeadingStyleRow& row : rows) {
    ++style;
    const std::string opening = StrFormat(row.opening, style, q.cls.section_sb[row.level]);
    q.writer->headings->style(q, row.level, style, opening, row.numbering);
    q.cls.section_style[row.level] = style;
  }
}

// The heading tables, the RTF header and the style sheet, the information
// group and the document defaults: the first half of the prologue.
void InitiateRtf(Conversion& q) {
  ClassSettings& cls = q.cls;
  ComputeHeadingTables(cls);
  q.fRtf.put(StrFormat("{\\rtf1\\ansi\\fs%d\\deff0\\deflang", cls.fontsize));
  q.writer->language->put_default_code(q);
  q.fRtf.put(StrFormat("{\\stylesheet{\\fs%d", cls.fontsize));
  PutStyleLanguage(q);
  q.fRtf.put("\\snext0 Normal;}");
  int style = 0;
  if (cls.book) WriteHeadingStyles(q, kBookStyles, style);
  if (cls.report) WriteHeadingStyles(q, kReportStyles, style);
  if (cls.article) WriteHeadingStyles(q, kArticleStyles, style);
  if (cls.book || cls.report || cls.article) WriteHeadingStyles(q, kCommonStyles, style);
  const int footer = style + 1;
  q.fRtf.put(StrFormat("\n{\\s%d\\tqc", footer));
  PutStyleLanguage(q);
  q.fRtf.put(StrFormat("\\sbasedon0\\snext%d footer;}", footer));
  q.fRtf.put("\n{\\*\\cs16 \\additive\\super\\sbasedon10 footnote reference;}");
  q.fRtf.put("\n{\\*\\cs18 \\additive\\sbasedon10 page number;}");
  q.fRtf.put("}");
  q.writer->lists->list_table(q);
  q.fRtf.put("\n{\\info{\\version1}}");
  // This group stays open to the end of the document; the run's closing
  // braces end it.
  q.fRtf.put("\n{\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere");
  q.fRtf.put("\\qj ");
  MakeCheck(q, 1);
}

}  // namespace

int HeadingStyleSize(const Conversion& q, int level) {
  const int size = level >= 0 && level < kHeadingLevels ? q.cls.section_fontsize[level] : 0;
  return size * q.cls.fontsize / 20;
}

void MakeTheFont(Conversion& q, int code) {
  const int size = HeadingStyleSize(q, code);
  // The body comes after the preamble, so the document's language is known
  // wherever a heading is written.
  const int language = q.writer->language->code(q);
  q.cls.TheFont = "\\b\\f0\\fs" + std::to_string(size) + "\\lang" + std::to_string(language) + ' ';
}

void MakeCheck(Conversion& q, int level) { q.fRtf.put_pieces("\n{\\*\\parenrtf ", level, "}\n"); }

namespace {

// Nothing may stand before "{\rtf1", or a reader takes the file for plain
// text: the paragraph ends of blank lines and whatever else was written
// before the first class line are dropped.
void StartFileWithPrologue(Conversion& q) {
  if (q.cls.prologue_written) return;
  q.cls.prologue_written = 1;
  RewindOutput(q, 0);
  if (q.cls.text_before_class_line > 0) {
    warning(q, StrFormat("text before the document class at line %d not converted",
                         q.cls.text_before_class_line));
  }
}

}  // namespace

void EndDocumentStyle(Conversion& q) {
  StartFileWithPrologue(q);
  q.curr_fontsize[q.iEnvCount] = q.cls.fontsize;
  InitiateRtf(q);
  WriteFontHeader(q);
  q.writer->colours->colour_table(q);
  q.fRtf.put(StrFormat("\\fs%d ", q.cls.fontsize));
  if (q.cls.twocolumn) q.fRtf.put("\\cols2\\colsx709 ");
  // The German levels the options asked for open only now, so that their
  // "{" follows the prologue instead of standing before "{\rtf1".
  for (; q.cls.german_levels_pending > 0; --q.cls.german_levels_pending) {
    PushEnvironment(q, kLevelGerman);
  }
  q.cls.prologue_end = q.fRtf.tell();
}
