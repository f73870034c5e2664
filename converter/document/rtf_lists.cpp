#include "document/rtf_lists.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/font_state.h"
#include "config/ignoring.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "core/translate.h"
#include "document/contents.h"
#include "document/list_labels.h"
#include "document/list_table.h"
#include "document/lists.h"
#include "document/paragraphs.h"
#include "document/references.h"
#include "tables/modern_rows.h"

namespace {

// A number the document gives an item counter (start=, \setcounter,
// \addtocounter), held where the additions and the items counted after it
// cannot overflow: far past any list LaTeX sets.
int CounterValue(long long value) {
  constexpr long long kLargest = 1000000000;
  return static_cast<int>(std::clamp(value, -kLargest, kLargest));
}

void Put(Conversion& q, const std::string& text) { q.fRtf.put(text); }

bool IsListCode(int code) {
  return code == kLevelItemize || code == kLevelEnumerate || code == kLevelDescription;
}

// The innermost open list.  Entries whose level is gone (closed by a path
// that passed their \end by) are dropped first.
OpenList* Innermost(Conversion& q) {
  std::vector<OpenList>& open = q.lists.open;
  while (!open.empty() && (open.back().env_level > q.iEnvCount ||
                           !IsListCode(q.environ_type[open.back().env_level]))) {
    open.pop_back();
  }
  return open.empty() ? nullptr : &open.back();
}

// The RTF list around the innermost one, or null.
const OpenList* Enclosing(const Conversion& q) {
  const std::vector<OpenList>& open = q.lists.open;
  for (size_t i = open.size() - 1; i-- > 0;) {
    if (open[i].rtf) return &open[i];
  }
  return nullptr;
}

bool InTableCell(const Conversion& q) {
  for (int i = q.iEnvCount; i > 0; --i) {
    if (q.environ_type[i] == kLevelTabular) return true;
  }
  return false;
}

// The space between a label and its item's text: LaTeX's \\labelsep, half
// an em.
int LabelSep(const Conversion& q) { return 5 * q.curr_fontsize[q.iEnvCount]; }

// The space above and below every paragraph of a list, as the classic RTF
// writes it at the list's start.
int ListSpace(const Conversion& q) { return q.cls.fontsize / 4; }

// The paragraph format that every paragraph of the list starts from: its
// alignment, indents and spacing (and the table cell it stands in).
std::string ListParagraph(const Conversion& q, const OpenList& list, int space_before) {
  return StrFormat("\\pard\\q%c\\li%d\\ri%d\\sb%d\\sa%d%s", q.alignment[q.iEnvCount], list.indent,
                   q.para.right_indent, space_before, ListSpace(q), list.in_table ? "\\intbl" : "");
}

// --- Options of \begin{itemize}[...] and kin (enumitem, enumerate) ---

// The bracketed options right after \begin{...} (blanks before them on the
// line allowed), braces inside them kept whole; empty when none follow.
std::string ReadListOptions(Conversion& q) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  if (p >= text.size() || text[p] != '[') return "";
  int depth = 0;
  size_t end = p + 1;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '\\') {
      ++end;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
    } else if (c == ']' && depth <= 0) {
      break;
    } else if (c == '\n' && end + 1 < text.size() && text[end + 1] == '\n') {
      return "";  // an empty line: no options, text of the list
    }
  }
  if (end >= text.size()) return "";
  std::string options = text.substr(p + 1, end - p - 1);
  while (q.fTex.position() <= end) ReadCounted(q);
  return options;
}

// The options split at the commas outside braces, each trimmed.
std::vector<std::string> SplitOptions(const std::string& options) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  auto flush = [&] {
    const size_t b = part.find_first_not_of(" \t\n");
    const size_t e = part.find_last_not_of(" \t\n");
    if (b != std::string::npos) parts.push_back(part.substr(b, e - b + 1));
    part.clear();
  };
  for (size_t i = 0; i < options.size(); ++i) {
    const char c = options[i];
    if (c == '\\' && i + 1 < options.size()) {
      part += c;
      part += options[++i];
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c == ',' && depth == 0) {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return parts;
}

// A value without the braces that may hold it whole.
std::string Unbraced(std::string value) {
  const size_t b = value.find_first_not_of(" \t\n");
  const size_t e = value.find_last_not_of(" \t\n");
  value = b == std::string::npos ? "" : value.substr(b, e - b + 1);
  if (value.size() >= 2 && value.front() == '{' && value.back() == '}') value = value.substr(1, value.size() - 2);
  return value;
}

// What a resumed enumerate continues: the last of its series, or of its depth.
const ClosedEnumerate* Resumed(const Conversion& q, const OpenList& list, const std::string& series) {
  if (!series.empty()) {
    auto found = q.lists.last_by_series.find(series);
    return found == q.lists.last_by_series.end() ? nullptr : &found->second;
  }
  auto found = q.lists.last_by_depth.find(list.kind_depth);
  return found == q.lists.last_by_depth.end() ? nullptr : &found->second;
}

// Applies the options: enumitem's keys (label, ref, start, resume, series;
// the spacing and margin keys change nothing here) or, for an enumerate,
// the enumerate package's label.
void ApplyOptions(Conversion& q, OpenList& list, const std::string& options) {
  bool resume = false;
  bool resume_all = false;
  std::string resume_series;
  for (const std::string& option : SplitOptions(options)) {
    const size_t eq = option.find('=');
    const std::string key = Unbraced(option.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : Unbraced(option.substr(eq + 1));
    if (key == "label" || key == "label*") {
      list.format = ReadEnumitemLabel(value);
    } else if (key == "ref") {
      list.ref = ReadEnumitemLabel(value);
      list.custom_ref = true;
    } else if (key == "start") {
      list.number = CounterValue(std::strtoll(value.c_str(), nullptr, 10)) - 1;
    } else if (key == "resume" || key == "resume*") {
      resume = true;
      resume_all = key == "resume*";
      resume_series = value;
    } else if (key == "series") {
      list.series = value;
    } else if (eq == std::string::npos && list.kind == kLevelEnumerate && ReadShortLabel(option, list.format)) {
      // The enumerate package: \ref gives the number in its style alone.
      list.ref = LabelFormat{list.format.style, U"", U"", false, false};
      list.custom_ref = true;
    }
  }
  if (resume) {
    if (const ClosedEnumerate* last = Resumed(q, list, resume_series)) {
      list.number = last->number;
      list.definition = last->definition;
      // resume* takes the options of the list it resumes too.
      if (resume_all) list.format = last->format;
    }
  }
}

// --- Definitions and numbers ---

// Whether the items of the list carry numbers (enumerate, or a label with a
// counter), which the word processor must count as LaTeX does.
bool Numbered(const OpenList& list) {
  return list.kind == kLevelEnumerate || (list.format.style != CounterStyle::kBullet &&
                                          list.format.style != CounterStyle::kNone);
}

// Whether the items of `list` can go on level `depth` of definition `d`.
bool Fits(const Conversion& q, int d, const OpenList& list) {
  if (d < 0) return false;
  const RtfListLevel& level = q.lists.definitions[static_cast<size_t>(d)].levels[list.depth];
  if (!level.used) return true;
  return level.format == list.format && level.indent == list.indent && level.hang == list.hang;
}

// The definition the next item of `list` (numbered `number`) goes into: the
// list's own, or that of the list around it, as long as its level has the
// same label and the word processor counts the same number there; else a
// new one.
int DefinitionFor(Conversion& q, OpenList& list, int number) {
  int d = list.definition;
  if (d < 0) {
    const OpenList* outer = Enclosing(q);
    d = outer != nullptr ? outer->definition : -1;
  }
  if (Fits(q, d, list)) {
    RtfListDefinition& def = q.lists.definitions[static_cast<size_t>(d)];
    RtfListLevel& level = def.levels[list.depth];
    if (!level.used) {
      level.format = list.format;
      level.indent = list.indent;
      level.hang = list.hang;
      level.start = Numbered(list) ? std::max(number, 0) : 1;
      def.shown_next[list.depth] = level.start;
    }
    if (!Numbered(list) || def.shown_next[list.depth] == number) return d;
  }
  d = NewListDefinition(q, list.kind, list.depth, list.kind_depth, list.format, list.indent, list.hang,
                        q.para.indent_quantum);
  RtfListDefinition& def = q.lists.definitions[static_cast<size_t>(d)];
  def.levels[list.depth].start = Numbered(list) ? std::max(number, 0) : 1;
  def.shown_next[list.depth] = def.levels[list.depth].start;
  return d;
}

// An item on `depth` counts there and starts every deeper level anew.
void CountItem(RtfListDefinition& def, int depth) {
  def.levels[depth].used = true;
  ++def.shown_next[depth];
  for (int j = depth + 1; j < kRtfListLevels; ++j) def.shown_next[j] = def.levels[j].start;
}

// What \ref to an enumerate item gives, as LaTeX builds it: the numbers of
// the enumerate items around it before its own ("2b", "1(a)iii"), or the
// label itself where enumitem's label= or ref= gave one.
std::string ItemRefText(const Conversion& q, const OpenList& list) {
  if (list.custom_ref) return RtfText(LabelText(list.ref, list.number));
  const LabelFormat plain = DefaultLabel(kLevelEnumerate, list.kind_depth);
  if (list.format != plain) return RtfText(LabelText(list.format, list.number));
  std::u32string ref;
  int level = 0;
  for (const OpenList& open : q.lists.open) {
    if (open.kind != kLevelEnumerate || !open.rtf) continue;
    ++level;
    const std::u32string number = CounterText(open.format.style, open.number);
    ref += level == 2 && list.kind_depth >= 3 ? U"(" + number + U")" : number;
  }
  return RtfText(ref);
}

// The text a reader without lists shows in place of the label.
void PutListText(Conversion& q, const LabelFormat& format, int number) {
  Put(q, StrFormat("{\\listtext\\pard\\plain\\f0\\fs%d%s%s %s\\tab}", q.curr_fontsize[q.iEnvCount],
                   format.bold ? "\\b" : "", format.italic ? "\\i" : "",
                   RtfText(LabelText(format, number)).c_str()));
}

void PutItemParagraph(Conversion& q, const OpenList& list, int definition) {
  Put(q, StrFormat("\\fi%d\\li%d\\ri%d\\tx%d\\ls%d\\ilvl%d ", -list.hang, list.indent, q.para.right_indent,
                   list.indent, definition + 1, list.depth));
}

// An item whose label is text: a description's term, bold, standing out to
// the left of the text and followed by a blank; or a given label, which
// LaTeX sets right-aligned before the text as it sets the labels it counts:
// the first line starts at the margin, a right-aligned tab stop ends the
// label and the next stop is the text's.
void TextLabelItem(Conversion& q, OpenList& list, const std::string& label) {
  const int ls = UnlabelledDefinition(q) + 1;
  const bool description = list.kind == kLevelDescription;
  if (description) {
    Put(q, StrFormat("\\fi%d\\li%d\\ri%d\\ls%d\\ilvl%d ", -list.hang, list.indent,
                     q.para.right_indent, ls, list.depth));
  } else {
    Put(q, StrFormat("\\fi%d\\li%d\\ri%d\\tqr\\tx%d\\tx%d\\ls%d\\ilvl%d \\tab ", -list.indent,
                     list.indent, q.para.right_indent, list.indent - LabelSep(q), list.indent, ls, list.depth));
  }
  PushEnvironment(q, kLevelGroup);
  if (description) CmdSetFont(q, kFontBoldSeries);
  ConvertString(q, label);
  PopEnvironment(q, kLevelGroup);
  Put(q, description ? " " : "\\tab ");
  q.IgnoreSpaces = 1;
}

void NumberedItem(Conversion& q, OpenList& list) {
  if (Numbered(list)) ++list.number;
  const int d = DefinitionFor(q, list, list.number);
  list.definition = d;
  CountItem(q.lists.definitions[static_cast<size_t>(d)], list.depth);
  if (list.kind == kLevelEnumerate) SetLabelNumber(q, ItemRefText(q, list), "item");
  PutItemParagraph(q, list, d);
  PutListText(q, list.format, list.number);
}

// The optional [label] after \item; `given` says whether the brackets stood there.
std::string ReadItemLabel(Conversion& q, bool& given) {
  const int c = ReadRequired(q);
  q.fTex.unget();
  std::string label;
  given = c == '[';
  if (given) GetOptParam(q, label, 99);
  return label;
}

// --- Begin and end ---

void BeginList(Conversion& q, int kind, bool generic) {
  std::string label, settings;
  if (generic) {
    GetParam(q, label, 999);
    GetParam(q, settings, 4095);
  }
  const std::string options = generic ? "" : ReadListOptions(q);
  // A list that starts a table cell is the cell's first paragraph: nothing
  // of that is written yet.
  if (AtCellStart(q)) {
    q.ParDone = 1;
  } else {
    DoParCmd(q);
  }
  PushEnvironment(q, kind);
  OpenLabelScope(q);
  q.para.indent += q.para.indent_quantum;
  q.alignment[q.iEnvCount] = 'j';

  OpenList list;
  list.kind = kind;
  list.rtf = true;
  list.env_level = q.iEnvCount;
  for (const OpenList& open : q.lists.open) {
    if (!open.rtf) continue;
    ++list.depth;
    if (open.kind == kind) ++list.kind_depth;
  }
  list.depth = std::min(list.depth, kRtfListLevels - 1);
  list.format = DefaultLabel(kind, list.kind_depth);
  if (kind == kLevelDescription) list.format.style = CounterStyle::kNone;
  if (generic) list.format = ReadEnumitemLabel(label);
  list.indent = q.para.indent;
  // A label ends a \\labelsep before the text; a description's term starts
  // at the margin of the text around the list, a \\labelsep in.
  list.hang = kind == kLevelDescription ? q.para.indent_quantum - LabelSep(q) : LabelSep(q);
  list.in_table = InTableCell(q);
  ApplyOptions(q, list, options);
  // A list that no outer list continues, and no resume, starts a definition
  // of its own at its first item.
  Put(q, ListParagraph(q, list, ListSpace(q)));
  if (kind == kLevelEnumerate) Enum_Level_Plus(q);
  q.lists.open.push_back(list);
  q.IgnoreSpaces = 1;
}

void RememberEnumerate(Conversion& q, const OpenList& list) {
  const ClosedEnumerate closed{list.number, list.definition, list.format};
  q.lists.last_by_depth[list.kind_depth] = closed;
  if (!list.series.empty()) q.lists.last_by_series[list.series] = closed;
}

void EndList(Conversion& q, int kind) {
  OpenList* list = Innermost(q);
  const OpenList ended = list != nullptr ? *list : OpenList{};
  DoParCmd(q);
  CloseLabelScope(q);
  PopEnvironment(q, kind);
  q.para.indent -= q.para.indent_quantum;
  if (kind == kLevelEnumerate) Enum_Level_Minus(q);
  if (list != nullptr) {
    if (ended.kind == kLevelEnumerate) RememberEnumerate(q, ended);
    q.lists.open.pop_back();
  }
  // What follows, up to the next \item, is a later paragraph of the item
  // around the list: the "}" brought back that item's format, number and all.
  if (const OpenList* outer = Innermost(q); outer != nullptr && outer->rtf) {
    Put(q, ListParagraph(q, *outer, ListSpace(q)) + " ");
  }
  q.IgnoreSpaces = 1;
}

}  // namespace

void CmdRtfList(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const bool generic = (code & kGenericList) != 0;
  const int kind = code & ~(kBeginFlag | kGenericList);
  if (!IsListCode(kind)) return;
  if (q.AutoNumItems) {
    // -I: the classic paragraphs, with the word processor's numbering.
    CmdList(q, kind | (begin ? kBeginFlag : 0));
    if (begin) {
      OpenList list;
      list.kind = kind;
      list.env_level = q.iEnvCount;
      q.lists.open.push_back(list);
    } else if (Innermost(q) != nullptr) {
      q.lists.open.pop_back();
    }
    return;
  }
  if (begin) {
    BeginList(q, kind, generic);
  } else {
    EndList(q, kind);
  }
}

void CmdRtfItem(Conversion& q, int code) {
  OpenList* list = Innermost(q);
  if (list == nullptr || !list->rtf) {
    CmdItem(q, code);
    return;
  }
  DoParCmd(q);
  bool given = false;
  const std::string label = ReadItemLabel(q, given);
  if (given || list->kind == kLevelDescription) {
    TextLabelItem(q, *list, label);
  } else {
    NumberedItem(q, *list);
  }
  // The label counts as text: the next paragraph end is written.
  q.ParDone = 0;
}

namespace {

// The open enumerate whose counter the braced name at the input's
// position is (enumi for the outermost, ...), or null.
OpenList* CounterList(Conversion& q) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && text[p] == ' ') ++p;
  static const char* const kCounters[] = {"{enumi}", "{enumii}", "{enumiii}", "{enumiv}"};
  for (int depth = 1; depth <= 4; ++depth) {
    const std::string name = kCounters[depth - 1];
    if (text.compare(p, name.size(), name) != 0) continue;
    for (auto open = q.lists.open.rbegin(); open != q.lists.open.rend(); ++open) {
      if (open->rtf && open->kind == kLevelEnumerate && open->kind_depth == depth) return &*open;
    }
  }
  return nullptr;
}

}  // namespace

void CmdListCounter(Conversion& q, int code) {
  OpenList* list = CounterList(q);
  if (list == nullptr) {
    // Another counter: \setcounter{tocdepth} is the contents' own.
    if (code == kSetCounter) {
      CmdSetCounter(q, 0);
    } else {
      CallClassicCommand(q, "addtocounter");
    }
    return;
  }
  std::string name, value;
  GetParam(q, name, 99);
  GetParam(q, value, 99);
  const long long n = CounterValue(std::strtoll(value.c_str(), nullptr, 10));
  list->number = CounterValue(code == kAddToCounter ? list->number + n : n);
}

bool PutItemContinuation(Conversion& q) {
  const OpenList* list = Innermost(q);
  if (list == nullptr || !list->rtf) return false;
  const int skip = q.para.FutureSkip > 0 ? q.para.FutureSkip : ListSpace(q);
  Put(q, ListParagraph(q, *list, skip) + " ");
  return true;
}

void LineBreakInText(Conversion& q) {
  const int mode = q.environ_mode[q.iEnvCount];
  const OpenList* list = IsListCode(mode) && !q.TABBING_ON ? Innermost(q) : nullptr;
  Put(q, list != nullptr && list->rtf ? "\\line " : "\\par ");
}

void CmdLineBreakSpaced(Conversion& q, int) {
  const int type = q.environ_type[q.iEnvCount];
  // A table row and the row of a display read their own spacing.
  if (type != kLevelTabular && type != kLevelDisplayFormula) {
    int ch = q.fTex.get();
    const bool star = ch == '*';
    if (star) ch = q.fTex.get();
    while (ch == ' ' || ch == '\t') ch = q.fTex.get();
    if (ch != kEnd) q.fTex.unget();
    std::string spacing;
    GetOptParam(q, spacing, 1023);
  }
  CmdLineBreak(q, 0);
}

void CmdNewline(Conversion& q, int) {
  Put(q, "\\line ");
  q.IgnoreSpaces = 1;
}
