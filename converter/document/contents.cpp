/*
 * Collects headings, captions and \addcontentsline texts as entries, and writes the tables of
 * contents, figures and tables as RTF fields with a ready-made result. A list usually stands
 * before what it lists, so its place, like each bookmark around a title, is only reserved in the
 * output and filled later from the entries. For a heading, NoteListedHeading, BeginListedTitle and
 * EndListedTitle run in that order; captions have a begin and end pair of their own. Entry,
 * bookmark and list all work from ContentsState, and a bookmark is written only if its list was
 * asked for and shows the entry.
 */
#include "document/contents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/document_language.h"
#include "conversion.h"
#include "core/late_output.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/rtf_aside.h"
#include "document/titles.h"

namespace {

// LaTeX's level of a heading: part -1 in a report or book (0 in an
// article), chapter 0, section 1, subsection 2, subsubsection 3, paragraph
// 4, subparagraph 5.
int DepthOf(const Conversion& q, int level) {
  switch (level) {
    case kPart: return q.cls.report || q.cls.book ? -1 : 0;
    case kChapter: return 0;
    case kSection: return 1;
    case kSubsection: return 2;
    case kSubsubsection: return 3;
    case kParagraph: return 4;
    default: return 5;
  }
}

// The level of \addcontentsline's second argument, or -100 for none known.
int DepthOfName(const Conversion& q, const std::string& name) {
  static const struct {
    const char* name;
    int level;
  } kNames[] = {{"part", kPart},           {"chapter", kChapter},         {"section", kSection},
                {"subsection", kSubsection}, {"subsubsection", kSubsubsection}, {"paragraph", kParagraph},
                {"subparagraph", kSubparagraph}};
  for (const auto& row : kNames) {
    if (name == row.name) return DepthOf(q, row.level);
  }
  // Figures and tables count as level 1, the depth that BeginListedCaption gives a caption too.
  if (name == "figure" || name == "table") return 1;
  return -100;
}

// The deepest level the table of contents lists: \setcounter{tocdepth}, or
// the class's (3 in an article, 2 in a report or book).
int TocDepth(const Conversion& q) {
  // -100 means the document set no tocdepth; CmdSetCounter clamps to -1 and above, so it cannot
  // store that mark by itself.
  if (q.contents.tocdepth != -100) return q.contents.tocdepth;
  return q.cls.report || q.cls.book ? 2 : 3;
}

// tocdepth limits the table of contents alone: figures and tables are listed whatever their depth.
bool Listed(const Conversion& q, const ContentsEntry& e) {
  return e.list != kTableOfContents || e.depth <= TocDepth(q);
}

std::string BookmarkName(int n) { return StrFormat("_Toc%d", n); }

// A slot's key: the entry's index twice, and one more for the end.
void FillBookmark(Conversion& q, size_t key, std::string& out) {
  // Entry 3 has the keys 6 for its start and 7 for its end, so halving the key gives the entry and
  // its parity the side.
  const ContentsState& c = q.contents;
  const size_t index = key / 2;
  if (index >= c.entries.size()) return;
  const ContentsEntry& e = c.entries[index];
  // The same test as in FillList, so that each entry written there finds its bookmark, and a
  // document without the list carries none. Being made late, it also serves headings that came
  // before the list command.
  if (!c.asked[e.list] || !Listed(q, e)) return;
  out = StrFormat("{\\*\\%s %s}", key % 2 == 0 ? "bkmkstart" : "bkmkend", BookmarkName(e.bookmark).c_str());
}

// The indent and the room of the number of an entry, in ems, as LaTeX's
// classes set them.
void Layout(const Conversion& q, const ContentsEntry& e, double& indent, double& number_width) {
  static const double kIndents[] = {0, 1.5, 3.8, 7.0, 10, 12};
  static const double kNumberWidths[] = {1.5, 2.3, 3.2, 4.1, 5, 6};
  if (e.list != kTableOfContents) {
    indent = 1.5;
    number_width = 2.3;
    return;
  }
  // An article starts at sections, so its depths move down by one: a subsection (2) takes row 1,
  // indent 1.5 and number width 2.3. The clamp puts a part, at -1 after the shift, in row 0.
  const int shift = q.cls.report || q.cls.book ? 0 : 1;
  const int k = std::clamp(e.depth - shift, 0, 5);
  indent = kIndents[k];
  number_width = kNumberWidths[k];
}

// One entry is one paragraph: number, title, dotted leader to the right edge, page number. Number
// and title are a link to the bookmark, and the page is a PAGEREF field.
std::string EntryRtf(Conversion& q, const ContentsEntry& e) {
  double indent = 0, number_width = 0;
  Layout(q, e, indent, number_width);
  // The font size is in half-points, so ten times it is an em in twips. At 22 (11pt) an em is 220;
  // an article's subsection gets left = 3.8 * 220 = 836 and hang = 506, so its number starts at
  // 330 and its title at 836.
  const int em = 10 * q.cls.fontsize;
  const int left = static_cast<int>(std::lround((indent + number_width) * em));
  const int hang = static_cast<int>(std::lround(number_width * em));
  const bool bold = e.list == kTableOfContents && e.depth <= (q.cls.report || q.cls.book ? 0 : 1);
  const std::string bookmark = BookmarkName(e.bookmark);
  // An entry without a title of its own takes the heading or caption as it was written to the
  // output, cut down to what a list line can hold.
  const std::string title = e.title.empty() ? ListedTitle(FilledRange(q, e.begin, e.end, FillBookmark)) : e.title;
  std::string rtf = StrFormat("\\pard\\plain\\li%d\\fi-%d\\tx%d\\tqr\\tldot\\tx%d\\fs%d %s", left, hang, left,
                              q.cls.textwidth, q.cls.fontsize, bold ? "{\\b " : "{");
  rtf += "{\\field{\\*\\fldinst { HYPERLINK \\\\l \"" + bookmark + "\" }}{\\fldrslt ";
  if (!e.number.empty()) rtf += RtfEscaped(e.number) + "\\tab ";
  // The question mark stands where the page number goes until a word processor updates the field,
  // since the converter does no page layout. The doubled backslash before h is RTF's escape for
  // the single one of the field switch.
  rtf += title + "}}\\tab {\\field{\\*\\fldinst { PAGEREF " + bookmark + " \\\\h }}{\\fldrslt ?}}}\\par\n";
  return rtf;
}

void FillList(Conversion& q, size_t list, std::string& out) {
  ContentsState& c = q.contents;
  // Filling an entry reads back a range of the output, which may hold reserved places itself. The
  // flag makes a list met there add nothing, where it would otherwise fill itself without end.
  if (c.filling_list) return;
  c.filling_list = true;
  for (const ContentsEntry& e : c.entries) {
    if (static_cast<size_t>(e.list) == list && Listed(q, e)) out += EntryRtf(q, e);
  }
  c.filling_list = false;
}

// The field instruction of a list: the outline levels of the headings
// listed, or the captions of one kind (Word's \c lists its SEQ fields).
std::string Instruction(const Conversion& q, int list) {
  if (list == kListOfFigures) return "TOC \\\\h \\\\z \\\\c \"Figure\"";
  if (list == kListOfTables) return "TOC \\\\h \\\\z \\\\c \"Table\"";
  int top = 9, deepest = 1;
  for (int level : {kPart, kChapter, kSection, kSubsection, kSubsubsection, kParagraph, kSubparagraph}) {
    const int style = q.cls.section_style[level];
    // A level without an outline style from 1 to 9, or deeper than the table goes, does not widen
    // the range.
    if (style < 1 || style > 9 || DepthOf(q, level) > TocDepth(q)) continue;
    top = std::min(top, style);
    deepest = std::max(deepest, style);
  }
  // When no level qualified, top is still 9 and deepest 1; the range becomes 1-1 and not a
  // reversed 9-1.
  if (top > deepest) top = deepest;
  return StrFormat("TOC \\\\o \"%d-%d\" \\\\h \\\\z \\\\u", top, deepest);
}

// Reserves the start bookmark at the current output position, so it must be called just before the
// title is written. The number comes from one counter for all lists, which keeps bookmark names
// unique. Entries are only appended, so the returned index stays good, while a reference to an
// entry may not.
size_t AddEntry(Conversion& q, ContentsEntry e) {
  ContentsState& c = q.contents;
  e.bookmark = ++c.bookmarks;
  c.entries.push_back(std::move(e));
  const size_t index = c.entries.size() - 1;
  ReserveLateText(q, FillBookmark, index * 2);
  return index;
}

// Closes the range at the current output position and reserves the end bookmark there; to be
// called once for each AddEntry, right after the title's text.
void EndEntry(Conversion& q, size_t index, size_t begin) {
  ContentsEntry& e = q.contents.entries[index];
  e.begin = begin;
  e.end = q.fRtf.tell();
  ReserveLateText(q, FillBookmark, index * 2 + 1);
}

// Skips a group of `rtf` that starts at `i` (at its "{"): the index after it.
size_t AfterGroup(const std::string& rtf, size_t i) {
  int depth = 0;
  for (; i < rtf.size(); ++i) {
    // The character after a backslash is passed over, so an escaped brace does not count as
    // opening or closing a group.
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth == 0) return i + 1;
  }
  // A group that is never closed reaches to the end of the text.
  return rtf.size();
}

bool StartsAt(const std::string& rtf, size_t i, const char* text) {
  return rtf.compare(i, std::char_traits<char>::length(text), text) == 0;
}

}  // namespace

// Copies the RTF of a title without what must not appear twice or would upset the list line:
// bookmarks, hidden text, footnotes, sizes, and page or column breaks. For example, "\fs28 Intro"
// becomes "Intro".
std::string ListedTitle(const std::string& rtf) {
  std::string out;
  out.reserve(rtf.size());
  for (size_t i = 0; i < rtf.size();) {
    if (rtf[i] == '{' && (StartsAt(rtf, i, "{\\*\\bkmkstart") || StartsAt(rtf, i, "{\\*\\bkmkend") ||
                          StartsAt(rtf, i, "{\\v ") || StartsAt(rtf, i, "{\\v\\") ||
                          StartsAt(rtf, i, "{\\footnote"))) {
      i = AfterGroup(rtf, i);
      continue;
    }
    if (rtf[i] == '\\' && i + 1 < rtf.size() && IsAsciiLetter(rtf[i + 1])) {
      size_t end = i + 1;
      while (end < rtf.size() && IsAsciiLetter(rtf[end])) ++end;
      const std::string word = rtf.substr(i + 1, end - i - 1);
      // The heading's own size and spacing are not the entry's: the sizes
      // of the text inside it go too, and the footnote marks.
      const bool sized = word == "fs" || word == "sb" || word == "sa";
      if (sized || word == "chftn" || word == "page" || word == "column") {
        while (sized && end < rtf.size() && (IsAsciiDigit(rtf[end]) || rtf[end] == '-')) ++end;
        // One blank after a control word is its delimiter and not text, so it goes with the word.
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        i = end;
        continue;
      }
      // A paragraph end would split the entry in two and lose its indents and tabs, so it becomes
      // a line break within the paragraph.
      if (word == "par") {
        out += "\\line";
        i = end;
        continue;
      }
      // Only the letters are copied here; a number after them, as in \b0, follows as plain
      // characters in the next rounds.
      out.append(rtf, i, end - i);
      i = end;
      continue;
    }
    if (rtf[i] == '\\' && i + 1 < rtf.size()) {
      // A control symbol is copied as a pair, so that an escaped brace or backslash is not taken
      // for the start of a group or a word.
      out.append(rtf, i, 2);
      i += 2;
      continue;
    }
    if (rtf[i] != '\n' && rtf[i] != '\r') out += rtf[i];
    ++i;
  }
  return out;
}

void CmdContentsList(Conversion& q, int code) {
  if (code < kTableOfContents || code > kListOfTables) return;
  q.contents.asked[code] = true;
  const DocumentNames& names = NamesOfDocumentLanguage(q);
  const char* title = code == kTableOfContents ? names.contents
                      : code == kListOfFigures ? names.list_of_figures
                                               : names.list_of_tables;
  WriteUnnumberedHeading(q, q.cls.report || q.cls.book ? kChapter : kSection, title);
  // The entries bring their own spacing: the space after the heading is
  // not left for the text after the list.
  q.para.FutureSkip = 0;
  q.fRtf.put("{\\field{\\*\\fldinst { " + Instruction(q, code) + " }}{\\fldrslt ");
  ReserveLateText(q, FillList, static_cast<size_t>(code));
  // Closes the field and sets the paragraph back to the alignment of the current level, as the
  // entries leave their own indents and tabs behind.
  q.fRtf.put_pieces("}}\\pard\\q", q.alignment[q.iEnvCount], " ");
  q.ParDone = 1;
  q.IgnoreSpaces = 1;
}

void CmdAddContentsLine(Conversion& q, int) {
  std::string list, level, text;
  GetParam(q, list, 99);
  GetParam(q, level, 99);
  GetParam(q, text, 4095);
  const int which = list == "toc" ? kTableOfContents : list == "lof" ? kListOfFigures
                    : list == "lot" ? kListOfTables : -1;
  const int depth = DepthOfName(q, level);
  // An unknown list or level name drops the line, after its three arguments have been read.
  if (which < 0 || depth == -100) return;
  ContentsEntry e;
  e.list = which;
  e.depth = depth;
  // \numberline{A}{Title} (often \protect'ed): the number apart.
  size_t at = text.find("\\numberline");
  if (at != std::string::npos) {
    std::string rest = text.substr(at + std::char_traits<char>::length("\\numberline"));
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (!rest.empty() && rest[0] == '{') {
      const size_t close = rest.find('}');
      if (close != std::string::npos) {
        e.number = rest.substr(1, close - 1);
        // With "\protect\numberline{A}Title" the number is "A" and the text becomes
        // "\protectTitle"; what stood before the command keeps its position, so the test against
        // `at` below still finds the \protect and removes it.
        text = text.substr(0, at) + rest.substr(close + 1);
      }
    }
    const size_t protect = text.find("\\protect");
    if (protect != std::string::npos && protect + 8 == at) text.erase(protect, 8);
  }
  e.title = ListedTitle(ConvertAside(q, text));
  const size_t index = AddEntry(q, std::move(e));
  // The text has a title of its own, so the range is empty and both bookmarks mark this one spot.
  EndEntry(q, index, q.fRtf.tell());
}

void CmdSetCounter(Conversion& q, int) {
  std::string name, value;
  GetParam(q, name, 99);
  GetParam(q, value, 99);
  // Other counters have no effect here.
  if (name != "tocdepth") return;
  char* end = nullptr;
  const long depth = std::strtol(value.c_str(), &end, 10);
  // A value that does not start with a number leaves the depth as it was; 12 becomes 9.
  if (end != value.c_str()) q.contents.tocdepth = static_cast<int>(std::clamp(depth, -1L, 9L));
}

// Prepares the entry before the heading is written. An unnumbered heading clears the flag, and the
// two calls that follow then do nothing. The number is kept as plain text, escaped when the entry
// is written, while a short title is converted to RTF at once.
void NoteListedHeading(Conversion& q, int level, bool numbered, const std::string& number,
                       const std::string& short_title) {
  ContentsState& c = q.contents;
  c.heading_listed = numbered;
  if (!numbered) return;
  c.heading = ContentsEntry{};
  c.heading.depth = DepthOf(q, level);
  c.heading.number = number;
  if (!short_title.empty()) c.heading.title = ListedTitle(ConvertAside(q, short_title));
}

void BeginListedTitle(Conversion& q) {
  ContentsState& c = q.contents;
  if (!c.heading_listed) return;
  const size_t index = AddEntry(q, c.heading);
  // Taken after AddEntry has reserved the start bookmark.
  c.entries[index].begin = q.fRtf.tell();
}

void EndListedTitle(Conversion& q) {
  ContentsState& c = q.contents;
  if (!c.heading_listed) return;
  c.heading_listed = false;
  // The entry is taken to be the last one, so none may be added between BeginListedTitle and this
  // call.
  const size_t index = c.entries.size() - 1;
  EndEntry(q, index, c.entries[index].begin);
}

// The caller keeps the returned index for EndListedCaption. The short title goes into the entry as
// given, without the conversion a heading's gets; if it is empty, the caption's own output is
// used.
size_t BeginListedCaption(Conversion& q, int list, const std::string& number, const std::string& short_title) {
  ContentsEntry e;
  e.list = list;
  e.depth = 1;
  e.number = number;
  e.title = short_title;
  return AddEntry(q, std::move(e));
}

// The caller says where the listed text begins, which can be later than the start bookmark.
void EndListedCaption(Conversion& q, size_t entry, size_t begin) { EndEntry(q, entry, begin); }
