#include "document/titles.h"

#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/class.h"
#include "document/dropped.h"
#include "document/footnotes.h"
#include "document/references.h"
#include "document/heading_writer.h"
#include "document/paragraphs.h"

namespace {

// The run's closing braces are a fixed count: besides the prologue's two
// groups they close five more, which a document that ends with
// \end{document} leaves unused.  Part groups beyond these five need their own.
constexpr int kSpareClosingBraces = 5;

void Put(Conversion& q, const std::string& text) { q.fRtf.put(text); }

bool IsHeadingLevel(int level) { return level >= 1 && level < kHeadingLevels; }

// The LaTeX counter of a numbered heading level, the kind its labels name;
// the lettered level of an appendix names itself so (hyperref's "Appendix A").
const char* HeadingKind(const Conversion& q, int level) {
  if (level == q.titles.appendix_level) return "appendix";
  switch (level) {
    case kPart: return "part";
    case kChapter: return "chapter";
    case kSection: return "section";
    case kSubsection: return "subsection";
    case kSubsubsection: return "subsubsection";
    default: return "";
  }
}

// A numbered heading counts on its level and starts every deeper level anew,
// so sections restart after each chapter; whether chapters restart after
// each part is the writer's.
void CountHeading(Conversion& q, int level) {
  TitleState& t = q.titles;
  ++t.section_number[level];
  int deeper = level + 1;
  if (level == kPart && !q.writer->headings->part_restarts_chapters()) ++deeper;
  for (; deeper < kHeadingLevels; ++deeper) t.section_number[deeper] = 0;
}

// Where the number text of a level is kept for the levels below it; null for
// the levels whose numbers are never shown.
std::string* StoredNumberText(TitleState& t, int level) {
  switch (level) {
    case kPart: return &t.thepart;
    case kChapter: return &t.thechapter;
    case kSection: return &t.thesection;
    case kSubsection: return &t.thesubsection;
    case kSubsubsection: return &t.thesubsubsection;
    default: return nullptr;
  }
}

// The heading's braced argument: converted by the scanner in a group of its
// own, bold at the level's size.
void ConvertHeadingText(Conversion& q, int level) {
  PushEnvironment(q, kLevelGroup);
  CmdFontSize(q, q.cls.section_fontsize[level]);
  CmdSetFont(q, kFontBold);
  q.writer->headings->title_begin(q);
  Convert(q);
  q.writer->headings->title_end(q);
  // Under -k an environment that an unbraced heading text began (exam's
  // \part in an environment of its own) is closed with it, where the exact
  // rules stop the run.
  if (q.KeepGoing) CloseLevelsBeforeRange(q, kLevelGroup, kLevelGroup, "the end of a heading");
  PopEnvironment(q, kLevelGroup);
}

// After a part or chapter: the space after the heading adds to what waits.
void CloseLargeHeading(Conversion& q, int level) {
  ConvertHeadingText(q, level);
  Put(q, "\n\r");
  CmdParPlain(q, 0);
  CmdRestoreFont(q);
  AddFutureSkip(q, q.cls.section_sa[level]);
}

// After a section or a lower heading: the space after the heading replaces
// what waits.
void CloseHeading(Conversion& q, int level) {
  ConvertHeadingText(q, level);
  CmdParPlain(q, 0);
  CmdRestoreFont(q);
  q.para.FutureSkip = q.cls.section_sa[level];
}

// A part starts a new page and opens a group that stays open to the end of
// the run.
void WritePart(Conversion& q, int numbering) {
  Put(q, "\n\r\\page");
  DoParCmd(q);
  if (numbering) {
    q.writer->headings->numbered(q, kPart, q.titles.thepart);
  } else {
    Put(q, "\n\r" + PartOpening(q));
  }
  ++q.titles.part_groups;
  CloseLargeHeading(q, kPart);
}

// A chapter starts a new page and ends the paragraph itself.
void WriteChapter(Conversion& q, int numbering) {
  Put(q, "\n\r\\page");
  if (numbering) {
    q.writer->headings->numbered(q, kChapter, q.titles.thechapter);
  } else {
    q.fRtf.put_pieces("\n\r\\par\\sb", q.cls.section_sb[kChapter], "\\sa", q.cls.section_sa[kChapter], " \\qc");
  }
  CloseLargeHeading(q, kChapter);
}

// Sections, subsections and subsubsections.
void WriteSection(Conversion& q, int level, int numbering) {
  DoParCmd(q);
  if (numbering) {
    q.writer->headings->numbered(q, level, *StoredNumberText(q.titles, level));
  } else {
    q.fRtf.put_pieces("\n\r\\fi0\\sb", q.cls.section_sb[level]);
  }
  CloseHeading(q, level);
}

// Paragraph and subparagraph headings: counted, never numbered in the text.
void WriteRunInHeading(Conversion& q, int level) {
  DoParCmd(q);
  q.fRtf.put_pieces("\n\r\\fi0\\sb", q.cls.section_sb[level]);
  CloseHeading(q, level);
}

// The title or the author line: the stored text converted in a level of its
// own, so that a footnote there is marked with a star.
void WriteTitlePart(Conversion& q, int level, int size, const std::string& text) {
  PushEnvironment(q, level);
  CmdFontSize(q, size);
  ConvertString(q, text);
  PopEnvironment(q, level);
}

void MakeTitle(Conversion& q) {
  const int L = q.iEnvCount;
  Put(q, "\n\r\\par\\pard\\qc");
  WriteTitlePart(q, kLevelTitle, q.cls.title_fontsize, q.titles.title);
  Put(q, "\n\r\\par\\qc");
  WriteTitlePart(q, kLevelAuthor, q.cls.author_fontsize, q.titles.author);
  // The date's size is set outside its group and holds to the end of the block.
  CmdFontSize(q, q.cls.section_fontsize[kSubsubsection]);
  Put(q, "\n\r\\par\\qc {");
  ConvertString(q, q.titles.date);
  Put(q, "}");
  q.fRtf.put_pieces("\n\r\\par\n\\par\\pard\\fi", q.parindent[L], "\\q", q.alignment[L], " ");
  if (q.cls.titlepage == 1) Put(q, "\\page ");
  CmdFontSize(q, kSizeNormalsize);
  CmdSetFont(q, kFontRoman);
}

}  // namespace

std::string HeadingParagraph(const Conversion& q, int level, const char* alignment) {
  return std::string("\\pard\\plain") + alignment + "\\s" + std::to_string(q.cls.section_style[level]) + "\\sb" +
         std::to_string(q.cls.section_sb[level]) + q.cls.TheFont + "\\keepn";
}

std::string PartOpening(const Conversion& q) {
  return StrFormat("{\\fs%2d\\b\\i0", q.cls.section_fontsize[kPart]);
}

std::string HeadingNumberText(const Conversion& q, int level) {
  const TitleState& t = q.titles;
  const int n = IsHeadingLevel(level) ? t.section_number[level] : 0;
  // After \appendix the chapters (the sections of an article) count A, B, ...
  const std::string own = level == t.appendix_level ? AppendixLetters(n) : StrFormat("%d", n);
  switch (level) {
    case kChapter:
      return q.cls.book ? q.writer->headings->book_chapter_number(t.thepart, own) : own;
    case kSection:
      return q.cls.book || q.cls.report ? t.thechapter + "." + own : own;
    case kSubsection: return t.thesection + "." + own;
    case kSubsubsection: return t.thesubsection + "." + own;
    default: return own;
  }
}

std::string AppendixLetters(int n) {
  // LaTeX's \Alph stops at Z; beyond it the letters go on as AA, AB, ...
  if (n <= 0) return "0";
  std::string letters;
  for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

void CmdAppendix(Conversion& q, int) {
  TitleState& t = q.titles;
  t.appendix_level = q.cls.report || q.cls.book ? kChapter : kSection;
  t.section_number[t.appendix_level] = 0;
}

void CmdBookMatter(Conversion& q, int code) {
  // Other classes do not know the commands: LaTeX stops there.
  if (q.cls.book) q.titles.outside_mainmatter = code != kMainMatter;
}

void WriteUnnumberedHeading(Conversion& q, int level, const std::string& title) {
  ScopedInput heading(q, "*{" + title + "}");
  CmdAllSection(q, level, 0);
}

void CmdTitleWithShortForm(Conversion& q, int code) {
  std::string short_form;
  GetOptParam(q, short_form, 999);
  // A second \author before \maketitle replaces the first, as in LaTeX's
  // classes; authblk's list of \author[1]{...} lines loses all but the last
  // that way, which is said.
  TitleState& t = q.titles;
  if (code == kStoreAuthor && t.author_unshown && !t.author.empty()) {
    NoteDropped(q, "\\author replaced by a later \\author before \\maketitle");
  }
  CmdTitle(q, code);
  if (code == kStoreAuthor) t.author_unshown = true;
}

void CmdTitle(Conversion& q, int code) {
  switch (code) {
    case kStoreTitle: GetParam(q, q.titles.title, 999); break;
    case kStoreAuthor: GetParam(q, q.titles.author, 999); break;
    case kStoreDate: GetParam(q, q.titles.date, 499); break;
    case kMakeTitle:
      MakeTitle(q);
      q.titles.author_unshown = false;
      break;
    default: break;
  }
}

void CmdSection(Conversion& q, int code) { CmdAllSection(q, code, 1); }

void CmdAllSection(Conversion& q, int code, int numbering) {
  const int cNext = ReadRequired(q);
  if (cNext == '*') {
    numbering = 0;
  } else {
    q.fTex.unget();
  }
  std::string short_title;  // the table of contents shows it for the heading
  if (cNext == '[') GetOptParam(q, short_title, 99);
  const int L = code;
  // A chapter of a book's front or back matter is listed without a number,
  // as book.cls lists it.
  const bool listed_unnumbered = numbering == 1 && L == kChapter && q.titles.outside_mainmatter;
  if (listed_unnumbered) numbering = 0;
  if (numbering == 1 && IsHeadingLevel(L)) CountHeading(q, L);
  MakeCheck(q, 1);
  MakeTheFont(q, L);
  std::string* stored = StoredNumberText(q.titles, L);
  if (stored != nullptr) {
    *stored = HeadingNumberText(q, L);
    if (numbering == 1) SetLabelNumber(q, *stored, HeadingKind(q, L));
  }
  if (IsHeadingLevel(L)) {
    q.writer->headings->listed(q, L, numbering == 1 || listed_unnumbered,
                               numbering == 1 && stored != nullptr ? *stored : std::string(), short_title);
  }
  switch (L) {
    case kPart: WritePart(q, numbering); break;
    case kChapter: WriteChapter(q, numbering); break;
    case kSection:
    case kSubsection:
    case kSubsubsection: WriteSection(q, L, numbering); break;
    case kParagraph:
    case kSubparagraph: WriteRunInHeading(q, L); break;
    default: break;  // the caption environment's begin: only the marker
  }
  DoIndent(q);
  q.IgnoreSpaces = 1;
}

void CmdAuthorAnd(Conversion& q, int) {
  if (q.environ_mode[q.iEnvCount] == kLevelAuthor) {
    Put(q, "\\par ");
    return;
  }
  warning(q, StrFormat("\\and at line %d outside \\author ignored", static_cast<int>(q.linenumber)),
          "\\and outside \\author", "and");
}

void CmdThanks(Conversion& q, int code) {
  const int mode = q.environ_mode[q.iEnvCount];
  if (mode == kLevelTitle || mode == kLevelAuthor) {
    CmdFootNote(q, code);
    return;
  }
  std::string text;
  GetParam(q, text, 1023);
  if (q.bInDocument == 1) NoteDropped(q, "\\thanks outside \\title and \\author");
}

void CmdCaptionEnvironment(Conversion& q, int code) {
  if (code & kBeginFlag) CmdSection(q, code);
}

void CmdAbstract(Conversion& q, int code) {
  const int L = q.iEnvCount;
  if (code & kBeginFlag) {
    q.writer->headings->abstract_opening(q);
    q.titles.oldalignment = q.alignment[L];
    q.alignment[L] = 'j';
  } else {
    Put(q, "\\pard ");
    // An end without a begin has no letter to restore: the level keeps its own.
    if (q.titles.oldalignment != 0) q.alignment[L] = q.titles.oldalignment;
    Put(q, StrFormat("\n\r\\par\\q%c ", q.alignment[L]));
  }
}

void CmdTitlepage(Conversion& q, int code) {
  const char a = q.alignment[q.iEnvCount];
  if (code & kBeginFlag) {
    Put(q, "\n\r\\par\\pard \\page ");
    Put(q, StrFormat("\n\r\\par\\q%c ", a));
  } else {
    Put(q, "\\pard ");
    Put(q, StrFormat("\n\r\\par\\q%c \\page ", a));
  }
}

void ClosePartGroups(Conversion& q) {
  for (int n = q.titles.part_groups; n > kSpareClosingBraces; --n) q.fRtf.put('}');
}
