#include "figures/floats.h"
#include "tables/rtf_tables.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/ignoring.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/dimensions.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "core/translate.h"
#include "document/paragraphs.h"
#include "document/references.h"
#include "macros/definitions.h"
#include "tables/column_spec.h"
#include "tables/modern_rows.h"
#include "tables/table_writer.h"
#include "tables/tabular.h"

namespace {

ModernTables& M(Conversion& q) { return q.tabular.modern; }

bool InTabularLevel(const Conversion& q) { return q.environ_type[q.iEnvCount] == kLevelTabular; }

// --- Settings ---

// The value of a setting as a number of hundredths ("1.5" is 150), held
// below a thousand times so that the heights made from it stay numbers.
int Hundredths(const std::string& text) {
  const double value = std::atof(text.c_str());
  if (!(value > 0)) return 0;
  return static_cast<int>(std::min(value, 1000.0) * 100 + 0.5);
}

// \arraystretch as the document defined it (\renewcommand, \def), in
// hundredths; 100 where it did not.
int ArrayStretch(Conversion& q) {
  const MacroDefinition* stretch = FindMacro(q, "arraystretch");
  if (stretch == nullptr || stretch->params != 0) return 100;
  const int value = Hundredths(stretch->body);
  return value > 0 ? value : 100;
}

// --- Begin and end ---

// How the table stands: a longtable by its own [l], [r] or [c] (centred
// when none is given), any other like the paragraphs around it.
std::string TablePosition(const Conversion& q, bool longtable, const std::string& align) {
  if (longtable) {
    if (align == "l") return "\\trql";
    if (align == "r") return "\\trqr";
    return "\\trqc";
  }
  const std::string position = RowPosition(q.environ_mode[q.iEnvCount - 1]);
  if (!position.empty()) return position;
  return q.alignment[q.iEnvCount - 1] == 'c' ? "\\trqc" : "";
}

int MeasuredWidth(Conversion& q, const std::string& text, const char* owner) {
  if (text.empty()) return 0;
  const Length length = TableLength(q, text);
  if (length.how == Length::kMeasured) return length.twips;
  WarnKeptLength(q, length, owner, "the columns keep their own widths");
  return 0;
}

void SaveOuterTable(Conversion& q, OpenTable& t) {
  t.ncell = q.tabular.ncell;
  t.CellJustif = q.tabular.CellJustif;
  t.TabularColumn = q.tabular.TabularColumn;
  t.row_begin = q.tabular.row_begin;
}

void RestoreOuterTable(Conversion& q, const OpenTable& t) {
  q.tabular.ncell = t.ncell;
  q.tabular.CellJustif = t.CellJustif;
  q.tabular.TabularColumn = t.TabularColumn;
  q.tabular.row_begin = t.row_begin;
}

void SetColumns(Conversion& q, const ColumnSpec& spec) {
  q.tabular.ncell = static_cast<int>(spec.columns.size());
  q.tabular.CellJustif.assign(1, ' ');
  for (const TableColumn& c : spec.columns) q.tabular.CellJustif.push_back(c.align);
  q.tabular.TabularColumn = 1;
}

// A table inside a cell: its rows are lines of that cell, its cells
// separated by blanks.
void BeginInlineTable(Conversion& q, const ColumnSpec& spec) {
  OpenTable t;
  SaveOuterTable(q, t);
  t.inline_lines = true;
  PushEnvironment(q, kLevelTabular);
  SetColumns(q, spec);
  M(q).open.push_back(t);
  q.IgnoreSpaces = 1;
}

const char* EnvironmentName(int kind) {
  switch (kind) {
    case kTableStarWidth: return "tabular*";
    case kTableX: return "tabularx";
    case kTableY: return "tabulary";
    case kTableLong: return "longtable";
    default: return "tabular";
  }
}

void BeginTable(Conversion& q, int kind) {
  std::string width_text, position, spec;
  if (kind == kTableStarWidth || kind == kTableX || kind == kTableY) GetParam(q, width_text, 499);
  GetOptParam(q, position, 127);
  GetParam(q, spec, 4095);
  ColumnSpec columns = ReadColumnSpec(q, spec);
  if (columns.columns.empty()) {
    warning(q, StrFormat("\\begin{%s} at line %d declares no column, one l column used", EnvironmentName(kind),
                         static_cast<int>(q.linenumber)));
    TableColumn plain;
    plain.rule_before = columns.final_rule;
    columns.columns.push_back(plain);
    columns.final_rule = 0;
  }
  if (!M(q).open.empty()) {
    BeginInlineTable(q, columns);
    return;
  }
  OpenTable t;
  SaveOuterTable(q, t);
  PushEnvironment(q, kLevelTabular);
  if (q.ParDone == 0) {
    warning(q, StrFormat("\\begin{%s} within a paragraph at line %d, \\par inserted", EnvironmentName(kind),
                         static_cast<int>(q.linenumber)));
    CmdPar(q, 0);
  }
  // Paragraphs in a cell start at its margin.
  q.parindent[q.iEnvCount] = 0;
  SetColumns(q, columns);
  ModernTables& m = M(q);
  TableDesign d;
  d.columns = columns.columns;
  d.final_rule = columns.final_rule;
  d.lead = columns.lead;
  d.position = TablePosition(q, kind == kTableLong, position);
  // A table in a list or a quotation stands at its indent, as LaTeX sets it.
  if (d.position.empty()) d.left = std::max(q.para.indent, 0);
  d.width = MeasuredWidth(q, width_text, "a table's width");
  d.fill = d.width > 0;
  d.tabcolsep = m.tabcolsep;
  d.stretch = ArrayStretch(q);
  d.font_size = q.curr_fontsize[q.iEnvCount];
  d.default_width = DefaultCellSize(q);
  d.first_row = d.rows_end = m.rows.size();
  m.tables.push_back(d);
  t.table = m.tables.size() - 1;
  t.longtable = kind == kTableLong;
  const size_t n = columns.columns.size();
  m.above.assign(n, TableRule{});
  m.vmerge_left.assign(n, 0);
  m.vmerge_new.assign(n, 0);
  m.row_ended = false;
  m.hline_last = false;
  m.space_pending = 0;
  if (t.longtable) {
    // A longtable is a table float of its own: its \caption is numbered.
    ++q.tabular.floats_open;
    OpenFloatOfTables(q);
    OpenLabelScope(q);
    t.parts.top = t.parts.section = q.fRtf.tell();
    t.parts.section_rows = m.rows.size();
    t.parts.section_caption = std::string::npos;
    t.parts.counter_before = q.refs.tables.value;
  }
  m.open.push_back(t);
  DropParagraphStart(q);
  StartRow(q);
}

// The captions of a longtable's heads share the number of the first.
void KeepOneCaptionNumber(Conversion& q, LongtableParts& p) {
  int& value = q.refs.tables.value;
  if (p.counter_after < 0) {
    if (value != p.counter_before) p.counter_after = value;
  } else {
    value = p.counter_after;
  }
}

void PutRules(ModernTables& m, const std::vector<TableRule>& rules) {
  for (size_t i = 0; i < rules.size() && i < m.above.size(); ++i) {
    m.above[i].lines = std::max(m.above[i].lines, rules[i].lines);
    m.above[i].width = std::max(m.above[i].width, rules[i].width);
  }
}

// At \end{longtable}: its last foot (or its foot) ends it; a foot of rules
// alone is the bottom border of the last row.
void EndLongtable(Conversion& q, OpenTable& t) {
  LongtableParts& p = t.parts;
  KeepOneCaptionNumber(q, p);
  const bool last = p.has_last_foot;
  const OutputPiece& foot = last ? p.last_foot : p.foot;
  const bool has_foot = last || p.has_foot;
  const bool rows = last ? p.last_foot_rows : p.foot_rows;
  if (has_foot && !rows) PutRules(M(q), last ? p.last_foot_rules : p.foot_rules);
  q.writer->tables->end_rows(q);
  if (has_foot && rows) PasteOutput(q, foot);
  --q.tabular.floats_open;
  CloseFloatOfTables(q);
  CloseLabelScope(q);
}

void EndTable(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  // A stray \end ends the run at the level check, as in the classic RTF.
  if (t == nullptr || !InTabularLevel(q)) {
    PopEnvironment(q, kLevelTabular);
    return;
  }
  const OpenTable ended = *t;
  if (t->inline_lines) {
    // No line break after the last line.
    if (t->line_break != 0 && q.fRtf.tell() == t->line_break) RewindOutput(q, t->line_break - 6);
  } else {
    EndRowWithText(q);
    if (t->longtable) {
      EndLongtable(q, *t);
    } else {
      q.writer->tables->end_rows(q);
    }
  }
  M(q).open.pop_back();
  RestoreOuterTable(q, ended);
  PopEnvironment(q, kLevelTabular);
}

// --- Cells ---

// The first column of a \multicolumn's specification, with the rules
// before and after it.
TableColumn SpanFormat(Conversion& q, const std::string& spec, int& rule_left, int& rule_right) {
  const ColumnSpec columns = ReadColumnSpec(q, spec);
  TableColumn column;
  if (!columns.columns.empty()) column = columns.columns.front();
  rule_left = column.rule_before;
  rule_right = columns.final_rule;
  if (!columns.lead.empty()) column.before = columns.lead + column.before;
  return column;
}

int ReadCount(Conversion& q) {
  std::string text;
  GetParam(q, text, 99);
  return std::atoi(text.c_str());
}

// --- Rules ---

// The pen widths of booktabs in twips: \heavyrulewidth (.08em),
// \lightrulewidth (.05em), \cmidrulewidth (.03em) at the document's size.
int HeavyRule(const Conversion& q) { return q.cls.fontsize * 4 / 5; }
int LightRule(const Conversion& q) { return q.cls.fontsize / 2; }
int CmidRule(const Conversion& q) { return q.cls.fontsize * 3 / 10; }

// An optional [width] of a rule, or `fallback`.
int RuleWidth(Conversion& q, int fallback) {
  std::string text;
  const int c = q.fTex.get();
  if (c != kEnd) q.fTex.unget();
  if (c != '[') return fallback;
  GetOptParam(q, text, 99);
  const Length length = TextLength(q, text);
  return length.how == Length::kMeasured ? std::max(length.twips, 1) : fallback;
}

// The trim of \cmidrule, which the cell borders cannot show: (lr), or
// with widths of its own, (l{.5em}r{1em}); the ) that ends it stands
// outside those braces.
void SkipTrim(Conversion& q) {
  constexpr size_t kLongestTrim = 64;
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && text[p] == ' ') ++p;
  if (p >= text.size() || text[p] != '(') return;
  size_t close = p + 1;
  for (int depth = 0; close < text.size() && close - p <= kLongestTrim; ++close) {
    if (text[close] == '{') ++depth;
    if (text[close] == '}') --depth;
    if (depth < 0 || (text[close] == ')' && depth == 0)) break;
  }
  if (close >= text.size() || text[close] != ')' || close - p > kLongestTrim) return;
  while (q.fTex.position() <= close) ReadCounted(q);
}

bool ReadRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  char* end = nullptr;
  const long a = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  const long b = std::strtol(text.c_str() + dash + 1, &end, 10);
  if (a < 1 || b < a || b > 10000) return false;
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return true;
}

void Cmidrule(Conversion& q) {
  const int width = RuleWidth(q, CmidRule(q));
  SkipTrim(q);
  std::string range;
  GetParam(q, range, 99);
  int first = 0, last = 0;
  if (!ReadRange(range, first, last)) {
    warning(q, StrFormat("\\cmidrule{%s} at line %d not understood, ignored", range.c_str(),
                         static_cast<int>(q.linenumber)));
    q.IgnoreSpaces = 1;
    return;
  }
  RuleAboveNextRow(q, first, last, TableRule{1, width}, false);
}

// Whether the input, after blanks and an opening brace, names `word`.
bool NextNames(const Conversion& q, std::string_view word) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && (text[p] == ' ' || text[p] == '{')) ++p;
  if (text.compare(p, word.size(), word) != 0) return false;
  const size_t after = p + word.size();
  return after >= text.size() || !IsAsciiLetter(text[after]);
}

// Every \\ of a text outside braces becomes \newline (its optional length
// dropped), so that it breaks the line of the cell it stands in.
std::string LinesOf(const std::string& text) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '\\' && depth == 0) {
        out += "\\newline ";
        ++i;
        if (i + 1 < text.size() && text[i + 1] == '[') {
          const size_t close = text.find(']', i + 1);
          if (close != std::string::npos) i = close;
        }
        continue;
      }
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') --depth;
    out += c;
  }
  return out;
}

}  // namespace

void CmdRtfTable(Conversion& q, int code) {
  const int kind = code & ~kBeginFlag;
  if (code & kBeginFlag) {
    BeginTable(q, kind);
  } else {
    EndTable(q);
  }
}

void CmdMulticolumn(Conversion& q, int) {
  const int span = ReadCount(q);
  std::string spec;
  GetParam(q, spec, 999);
  SpareText text(q);
  GetParam(q, *text, 16383);
  if (!InModernCell(q)) {
    ConvertGroup(q, *text, ArgumentLine(q, *text));
    return;
  }
  int rule_left = 0, rule_right = 0;
  const TableColumn column = SpanFormat(q, spec, rule_left, rule_right);
  if (!RestartCellAsSpan(q, std::max(span, 1), column, rule_left, rule_right)) {
    warning(q, StrFormat("\\multicolumn at line %d after text in its cell: its text joins the cell",
                         static_cast<int>(q.linenumber)));
  }
  ConvertGroup(q, *text, ArgumentLine(q, *text));
  q.IgnoreSpaces = 1;
}

void CmdMultirow(Conversion& q, int) {
  const int rows = std::abs(ReadCount(q));
  std::string ignored;
  GetOptParam(q, ignored, 99);  // bigstruts
  GetParam(q, ignored, 99);     // the width
  GetOptParam(q, ignored, 99);  // the vertical move
  SpareText text(q);
  GetParam(q, *text, 16383);
  if (InModernCell(q)) MergeDownFromCell(q, rows);
  ConvertGroup(q, *text, ArgumentLine(q, *text));
  q.IgnoreSpaces = 1;
}

void CmdBooktabs(Conversion& q, int code) {
  switch (code) {
    case kTopRule:
    case kBottomRule:
      RuleAboveNextRow(q, 1, q.tabular.ncell, TableRule{1, RuleWidth(q, HeavyRule(q))}, false);
      break;
    case kMidRule:
      RuleAboveNextRow(q, 1, q.tabular.ncell, TableRule{1, RuleWidth(q, LightRule(q))}, false);
      break;
    case kCmidRule: Cmidrule(q); break;
    case kSpecialRule: {
      std::string width, above, below;
      GetParam(q, width, 99);
      GetParam(q, above, 99);
      GetParam(q, below, 99);
      const Length l = TextLength(q, width);
      RuleAboveNextRow(q, 1, q.tabular.ncell,
                       TableRule{1, l.how == Length::kMeasured ? std::max(l.twips, 1) : HeavyRule(q)}, false);
      break;
    }
    case kAddLineSpace: SpaceBeforeNextRow(q, RuleWidth(q, 5 * q.cls.fontsize)); break;
    default: break;  // \morecmidrules: the next \cmidrule lies on the same line here
  }
  q.IgnoreSpaces = 1;
}

void CmdLongtablePart(Conversion& q, int code) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || !t->longtable || t->inline_lines) return;
  ModernTables& m = M(q);
  LongtableParts& p = t->parts;
  KeepOneCaptionNumber(q, p);
  EndRowWithText(q);
  const bool foot = code == kEndFoot || code == kEndLastFoot;
  const bool rows = m.row_ended;
  if (foot && !rows) {
    // A foot of rules alone: they close the table.
    (code == kEndFoot ? p.foot_rules : p.last_foot_rules) = m.above;
    m.above.assign(m.above.size(), TableRule{});
  }
  // A head of rules alone leaves them to the next row; a part's own go
  // below its last row.
  TakeBackEmptyRow(q);
  if (rows) RulesBelowLastRow(q);
  OutputPiece piece = CutOutput(q, p.section);
  const size_t caption = std::min(p.section_caption, piece.bytes.size());
  switch (code) {
    case kEndFirstHead:
      p.first_head = std::move(piece);
      p.first_head_caption = caption;
      p.has_first_head = true;
      break;
    case kEndHead:
      p.head = std::move(piece);
      p.head_caption = caption;
      p.has_head = true;
      for (size_t r = p.section_rows; r < m.rows.size(); ++r) m.rows[r].header = true;
      break;
    case kEndFoot:
      p.foot = std::move(piece);
      p.has_foot = true;
      p.foot_rows = rows;
      break;
    default:
      p.last_foot = std::move(piece);
      p.has_last_foot = true;
      p.last_foot_rows = rows;
      break;
  }
  // The top of the table: the caption of the first head (else the head's),
  // then the rows of the head, which are repeated on every page (else those
  // of the first head).
  RewindOutput(q, p.top);
  if (p.has_first_head) {
    PasteOutput(q, PieceStart(p.first_head, p.first_head_caption));
  } else if (p.has_head) {
    PasteOutput(q, PieceStart(p.head, p.head_caption));
  }
  if (p.has_head) {
    PasteOutput(q, PieceRest(p.head, p.head_caption));
  } else if (p.has_first_head) {
    PasteOutput(q, PieceRest(p.first_head, p.first_head_caption));
  }
  p.section = q.fRtf.tell();
  p.section_rows = m.rows.size();
  p.section_caption = std::string::npos;
  m.row_ended = false;
  q.tabular.row_begin = q.fRtf.tell();
  StartRow(q);
}

void CmdTabularNewline(Conversion& q, int) {
  if (InTabularLevel(q)) TabularDbleSlash(q);
}

void CmdStackedLines(Conversion& q, int) {
  std::string position;
  GetOptParam(q, position, 99);
  SpareText text(q);
  GetParam(q, *text, 16383);
  ConvertGroup(q, LinesOf(*text), ArgumentLine(q, *text));
}

void CmdSetLengthInTables(Conversion& q, int) {
  if (!NextNames(q, "\\tabcolsep")) {
    CallClassicCommand(q, "setlength");
    return;
  }
  std::string name, value;
  GetParam(q, name, 99);
  GetParam(q, value, 499);
  if (name != "\\tabcolsep") return;
  const Length length = TextLength(q, value);
  if (length.how == Length::kMeasured) M(q).tabcolsep = std::max(length.twips, 0);
}
