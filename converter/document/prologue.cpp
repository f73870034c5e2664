// The head of the RTF file that the class line writes: header, style sheet
// with the class's heading styles, information group, document defaults,
// the marker group, the font table and the base size.
#include <cstring>

#include "characters/document_language.h"
#include "config/fonts.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"
#include "document/class.h"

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

// The group that the opening piece of a heading style ends with and the
// numbering piece closes.
constexpr const char* kNumberingGroup = "{\\*\\pn ";

// The size of a heading style: the level's size scaled by the base size once
// more.
int HeadingStyleSize(const Conversion& q, int level) {
  const int size = level >= 0 && level < kHeadingLevels ? q.cls.section_fontsize[level] : 0;
  return size * q.cls.fontsize / 20;
}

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

// The language of a style: German in the classic RTF, the document's own in
// the modern one.
void PutStyleLanguage(Conversion& q) {
  if (IsModern(q)) {
    q.fRtf.put("\\lang");
    PutLanguageCode(q);
  } else {
    q.fRtf.put("\\lang1031");
  }
}

// The classic heading style numbers its paragraphs through the style's
// paragraph-numbering group, which Word draws and LibreOffice does not.  The
// modern one leaves the number to the heading's text and gives the style its
// outline level instead, so that outline and navigator work everywhere.
void WriteHeadingStyle(Conversion& q, const HeadingStyleRow& row, int style) {
  const int sb = q.cls.section_sb[row.level];
  if (!IsModern(q)) {
    q.fRtf.put(StrFormat(row.opening, style, sb));
    q.fRtf.put(StrFormat(row.numbering, style));
    MakeTheFont(q, row.level);
    q.fRtf.put(StrFormat("%s\\sbasedon0\\snext0 heading %d;}", q.cls.TheFont.c_str(), style));
    return;
  }
  std::string opening = StrFormat(row.opening, style, sb);
  opening.resize(opening.size() - std::strlen(kNumberingGroup));
  q.fRtf.put(opening);
  q.fRtf.put(StrFormat("\\outlinelevel%d", style - 1));
  q.fRtf.put(StrFormat("\\b\\f0\\fs%d", HeadingStyleSize(q, row.level)));
  PutStyleLanguage(q);
  q.fRtf.put(StrFormat(" \\sbasedon0\\snext0 heading %d;}", style));
}

template <size_t N>
void WriteHeadingStyles(Conversion& q, const HeadingStyleRow (&rows)[N], int& style) {
  for (const HeadingStyleRow& row : rows) {
    ++style;
    WriteHeadingStyle(q, row, style);
    q.cls.section_style[row.level] = style;
  }
}

// The heading tables, the RTF header and the style sheet, the information
// group and the document defaults: the first half of the prologue.
void InitiateRtf(Conversion& q) {
  ClassSettings& cls = q.cls;
  ComputeHeadingTables(cls);
  q.fRtf.put(StrFormat("{\\rtf1\\ansi\\fs%d\\deff0\\deflang", cls.fontsize));
  if (IsModern(q)) {
    PutLanguageCode(q);
  } else {
    q.fRtf.put("1024");
  }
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
  q.fRtf.put("\n{\\info{\\version1}}");
  // This group stays open to the end of the document; the run's closing
  // braces end it.
  q.fRtf.put("\n{\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere");
  q.fRtf.put("\\qj ");
  MakeCheck(q, 1);
}

}  // namespace

void MakeTheFont(Conversion& q, int code) {
  const int size = HeadingStyleSize(q, code);
  // The body comes after the preamble, so the document's language is known
  // wherever a heading is written.
  const int language = IsModern(q) ? DocumentLanguageCode(q) : 1031;
  q.cls.TheFont = StrFormat("\\b\\f0\\fs%d\\lang%d ", size, language);
}

void MakeCheck(Conversion& q, int level) { q.fRtf.put(StrFormat("\n{\\*\\parenrtf %d}\n", level)); }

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
  q.fRtf.put(StrFormat("\\fs%d ", q.cls.fontsize));
  if (q.cls.twocolumn) q.fRtf.put("\\cols2\\colsx709 ");
  // The German levels the options asked for open only now, so that their
  // "{" follows the prologue instead of standing before "{\rtf1".
  for (; q.cls.german_levels_pending > 0; --q.cls.german_levels_pending) {
    PushEnvironment(q, kLevelGerman);
  }
  q.cls.prologue_end = q.fRtf.tell();
}
