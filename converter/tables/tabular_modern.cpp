// Table rows of the modern RTF: every row has one definition, a slot written
// when the RTF is written out (modern_rows.h), and the rules of \hline,
// \cline and booktabs are borders of its cells: the top border of the row
// after a rule, or the bottom border of the last row for a rule at the end
// of the table.  A \multicolumn is one cell as wide as its columns, a
// \multirow cells merged downwards, and the columns are as wide as LaTeX
// makes them where that is known (p{} and X columns, tabularx, tabular*).
// A table float numbers its captions, drops its placement argument, and
// ends what \centering began inside it.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "characters/font_state.h"
#include "conversion.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/dimensions.h"
#include "core/text.h"
#include "core/translate.h"
#include "document/references.h"
#include "figures/floats.h"
#include "tables/modern_rows.h"
#include "tables/table_writer.h"

namespace {

ModernTables& M(Conversion& q) { return q.tabular.modern; }

// --- The character format each cell starts from ---

void SaveCellFont(Conversion& q) {
  const int L = q.iEnvCount;
  ModernTables& m = M(q);
  m.font[0] = q.curr_fontsize[L];
  m.font[1] = q.curr_fontnumb[L];
  m.font[2] = q.curr_fontbold[L];
  m.font[3] = q.curr_fontital[L];
  m.font[4] = q.curr_fontscap[L];
  m.font[5] = q.alignment[L];
  m.size_name = q.LatexSize[L];
}

// Brings the level's character format back to the cell's start; with
// `write`, the RTF too, when the cell changed it (\bfseries in a cell).
void RestoreCellFont(Conversion& q, bool write) {
  const int L = q.iEnvCount;
  const ModernTables& m = M(q);
  const bool changed = q.curr_fontsize[L] != m.font[0] || q.curr_fontnumb[L] != m.font[1] ||
                       q.curr_fontbold[L] != m.font[2] || q.curr_fontital[L] != m.font[3] ||
                       q.curr_fontscap[L] != m.font[4];
  q.curr_fontsize[L] = m.font[0];
  q.curr_fontnumb[L] = m.font[1];
  q.curr_fontbold[L] = m.font[2];
  q.curr_fontital[L] = m.font[3];
  q.curr_fontscap[L] = m.font[4];
  q.alignment[L] = static_cast<char>(m.font[5]);
  q.LatexSize[L] = m.size_name;
  if (changed && write) CmdRestoreFont(q);
}

// --- Rules ---

TableRule Heavier(TableRule a, TableRule b) { return {std::max(a.lines, b.lines), std::max(a.width, b.width)}; }

// The border of a rule on one side of a cell ("\clbrdrt" or "\clbrdrb"):
// two lines make a double line; a width of its own is the pen's.
std::string RuleBorder(const char* side, TableRule rule) {
  if (rule.lines <= 0) return "";
  std::string text = std::string(side) + (rule.lines == 1 ? "\\brdrs" : "\\brdrdb");
  if (rule.width > 0) text += StrFormat("\\brdrw%d", rule.width);
  return text;
}

// A side border from the '|' of a column specification.
std::string SideBorder(const char* side, int rules) {
  if (rules <= 0) return "";
  return std::string(side) + (rules == 1 ? "\\brdrs " : "\\brdrdb ");
}

// The heaviest rule over the columns of a cell.
TableRule CellRule(const std::vector<TableRule>& per_column, const TableCell& cell) {
  TableRule rule;
  for (int c = cell.first; c <= cell.last && c <= static_cast<int>(per_column.size()); ++c) {
    rule = Heavier(rule, per_column[static_cast<size_t>(c - 1)]);
  }
  return rule;
}

bool RulesWaiting(const ModernTables& m) {
  return std::any_of(m.above.begin(), m.above.end(), [](const TableRule& r) { return r.lines > 0; });
}

// --- Column widths ---

// How wide a cell's text is, roughly: its visible characters (RTF control
// words, hidden text and destinations left out) on its longest line, half
// an em each.
int EstimateTextWidth(std::string_view rtf, int font_size) {
  int line = 0;
  int longest = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{' && i + 2 < rtf.size() && rtf[i + 1] == '\\' && (rtf[i + 2] == '*' || rtf[i + 2] == 'v')) {
      for (int depth = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}' && --depth == 0) break;
      }
      continue;
    }
    if (c == '\\' && i + 1 < rtf.size()) {
      const char n = rtf[i + 1];
      if (IsAsciiLetter(n)) {
        size_t j = i + 1;
        while (j < rtf.size() && IsAsciiLetter(rtf[j])) ++j;
        const std::string_view word = rtf.substr(i + 1, j - i - 1);
        while (j < rtf.size() && (IsAsciiDigit(rtf[j]) || rtf[j] == '-')) ++j;
        if (word == "u" && j < rtf.size() && rtf[j] == '?') ++line;
        if (word == "line" || word == "par") {
          longest = std::max(longest, line);
          line = 0;
        }
        if (word == "tab") line += 4;
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        i = j - 1;
        continue;
      }
      if (n == '\'') {
        ++line;
        i += 3;
        continue;
      }
      ++line;  // \{ \} \\ \~ and kin
      ++i;
      continue;
    }
    if (c == '{' || c == '}' || c == '\n' || c == '\r') continue;
    ++line;
  }
  return std::max(longest, line) * font_size * 5;
}

constexpr int kNarrowestShare = 567;  // an X column gets at least 1 cm

// The widths of a table's columns as LaTeX sets them where that is known:
// p{}, m{} and b{} their width and \tabcolsep on each side; in a tabularx
// or tabular* the l, c and r columns their text's width (estimated) and the
// X columns what is left of the table's width, shared (tabular* spreads what
// is left over all columns); the l, c and r columns of a plain tabular share
// the 17 cm line as the classic RTF shares it.
void ComputeWidths(Conversion& q, TableDesign& d) {
  const int n = static_cast<int>(d.columns.size());
  std::vector<int> width(static_cast<size_t>(n) + 1, 0);
  std::vector<int> natural(static_cast<size_t>(n) + 1, 0);
  const std::vector<TableRow>& rows = M(q).rows;
  for (size_t r = d.first_row; r < d.rows_end && r < rows.size(); ++r) {
    for (const TableCell& cell : rows[r].cells) {
      if (cell.spanned || cell.first < 1 || cell.first > n) continue;
      natural[static_cast<size_t>(cell.first)] = std::max(natural[static_cast<size_t>(cell.first)], cell.text_width);
    }
  }
  int fixed = 0;
  int shares = 0;
  for (int i = 1; i <= n; ++i) {
    const TableColumn& c = d.columns[static_cast<size_t>(i - 1)];
    const int pads = (c.pad_left ? d.tabcolsep : 0) + (c.pad_right ? d.tabcolsep : 0);
    if (c.align == 'X') {
      ++shares;
      continue;
    }
    if (c.width >= 0) {
      width[static_cast<size_t>(i)] = c.width + pads;
    } else if (d.fill) {
      width[static_cast<size_t>(i)] = natural[static_cast<size_t>(i)] + pads;
    } else {
      width[static_cast<size_t>(i)] = d.default_width;
    }
    fixed = AddWidth(fixed, width[static_cast<size_t>(i)]);
  }
  const int left = d.width > fixed ? d.width - fixed : 0;
  if (shares > 0) {
    const int share = std::max(d.fill ? left / shares : d.default_width, kNarrowestShare);
    for (int i = 1; i <= n; ++i) {
      if (d.columns[static_cast<size_t>(i - 1)].align == 'X') width[static_cast<size_t>(i)] = share;
    }
  } else if (d.fill && n > 0 && left > 0) {
    for (int i = 1; i <= n; ++i) width[static_cast<size_t>(i)] += left / n;
  }
  d.cellx.assign(static_cast<size_t>(n) + 1, d.left);
  for (int i = 1; i <= n; ++i) {
    d.cellx[static_cast<size_t>(i)] = AddWidth(d.cellx[static_cast<size_t>(i - 1)], width[static_cast<size_t>(i)]);
  }
}

// The filler of a row's slot: its definition.
void FillRowDefinition(Conversion& q, size_t key, std::string& out) {
  ModernTables& m = M(q);
  if (key >= m.rows.size()) return;
  const TableRow& row = m.rows[key];
  if (row.table >= m.tables.size()) return;
  TableDesign& d = m.tables[row.table];
  if (d.cellx.empty()) ComputeWidths(q, d);
  out += "\n\\trowd ";
  out += d.position;
  if (d.left > 0) out += StrFormat("\\trleft%d", d.left);
  if (row.header) out += "\\trhdr";
  if (d.stretch > 100) out += StrFormat("\\trrh%d", d.font_size * 12 * d.stretch / 100);
  for (size_t k = 0; k < row.cells.size(); ++k) {
    const TableCell& cell = row.cells[k];
    if (cell.vmerge == 1) out += "\\clvmgf";
    if (cell.vmerge == 2) out += "\\clvmrg";
    if (cell.valign == 'c') out += "\\clvertalc";
    if (cell.valign == 'b') out += "\\clvertalb";
    out += RuleBorder("\\clbrdrt", CellRule(row.top, cell));
    out += RuleBorder("\\clbrdrb", CellRule(row.bottom, cell));
    out += SideBorder("\\clbrdrl", std::max(cell.rule_left, k > 0 ? row.cells[k - 1].rule_right : 0));
    if (k + 1 == row.cells.size()) out += SideBorder("\\clbrdrr", cell.rule_right);
    const size_t edge = std::min(static_cast<size_t>(std::max(cell.last, 0)), d.cellx.size() - 1);
    out += StrFormat("\\cellx%d ", d.cellx[edge]);
  }
}

// --- Cells ---

const TableColumn& ColumnAt(const TableDesign& d, int column) {
  static const TableColumn kPlain;
  if (column < 1 || column > static_cast<int>(d.columns.size())) return kPlain;
  return d.columns[static_cast<size_t>(column - 1)];
}

// How a cell's text lines up: centred, or flush with LaTeX's \tabcolsep as
// margins where @{} took none away (five times the font size for LaTeX's
// 6pt, in proportion for another \tabcolsep).
std::string CellFormat(Conversion& q, const TableColumn& c, int space_before) {
  const long long sep = CurrentDesign(q).tabcolsep;
  const int margin = static_cast<int>(5LL * q.curr_fontsize[q.iEnvCount] * sep / 120);
  std::string text;
  switch (c.text_align) {
    case 'c': text = "\\qc "; break;
    case 'r': text = StrFormat("\\li%d\\ri%d\\qr ", c.pad_left ? margin : 0, c.pad_right ? margin : 0); break;
    default: text = StrFormat("\\li%d\\ri%d\\ql ", c.pad_left ? margin : 0, c.pad_right ? margin : 0); break;
  }
  if (space_before > 0) text += StrFormat("\\sb%d ", space_before);
  return text;
}

// The switches that >{} may hold and that take no argument: they change
// the cell's format up to its end, where the cell's start comes back.
constexpr const char* kCellSwitches[] = {
    "bfseries", "bf", "itshape", "it", "slshape", "sl", "scshape", "sc", "upshape", "mdseries",
    "rmfamily", "sffamily", "ttfamily", "rm", "sf", "tt", "tiny", "scriptsize", "footnotesize",
    "small", "normalsize", "large", "Large", "LARGE", "huge", "Huge", "HUGE", "normalfont",
};

bool IsCellSwitch(const std::string& name) {
  return std::any_of(std::begin(kCellSwitches), std::end(kCellSwitches),
                     [&](const char* s) { return name == s; });
}

// What >{} puts at the start of every cell of its column: its switches
// set the cell's format; what follows the last switch is converted as
// text of the cell.
void PutCellStart(Conversion& q, const std::string& text) {
  size_t i = 0;
  for (;;) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    if (i + 1 >= text.size() || text[i] != '\\' || !IsAsciiLetter(text[i + 1])) break;
    size_t end = i + 1;
    while (end < text.size() && IsAsciiLetter(text[end])) ++end;
    const std::string name = text.substr(i + 1, end - i - 1);
    if (!IsCellSwitch(name)) break;
    CallClassicCommand(q, name);
    i = end;
  }
  if (i < text.size()) ConvertString(q, text.substr(i));
}

// The cell that starts here covers `column`: its record, its format and
// what >{} puts before its text.
void OpenCell(Conversion& q, int column, bool first_of_row) {
  ModernTables& m = M(q);
  TableDesign& d = CurrentDesign(q);
  TableRow& row = CurrentRow(q);
  const TableColumn& c = ColumnAt(d, column);
  TableCell cell;
  cell.first = cell.last = column;
  cell.rule_left = column == 1 ? c.rule_before : 0;
  cell.rule_right = column < static_cast<int>(d.columns.size()) ? ColumnAt(d, column + 1).rule_before : d.final_rule;
  cell.valign = c.align == 'm' ? 'c' : c.align == 'b' ? 'b' : 't';
  if (column >= 1 && column <= static_cast<int>(m.vmerge_left.size()) &&
      m.vmerge_left[static_cast<size_t>(column - 1)] > 0) {
    cell.vmerge = 2;
  }
  row.cells.push_back(cell);
  SaveCellFont(q);
  m.cell_opening = q.fRtf.tell();
  q.fRtf.put(CellFormat(q, c, row.space_before));
  if (first_of_row && !d.lead.empty()) ConvertGroup(q, d.lead, q.linenumber);
  if (!c.before.empty()) PutCellStart(q, c.before);
  m.cell_after = c.after;
  m.cell_text = q.fRtf.tell();
}

// The cell ends: what <{} puts after its text, the estimate of its width,
// and the character format it started from.
void CloseCell(Conversion& q) {
  ModernTables& m = M(q);
  if (!m.cell_after.empty()) ConvertString(q, m.cell_after);
  m.cell_after.clear();
  TableRow& row = CurrentRow(q);
  if (!row.cells.empty() && q.fRtf.tell() >= m.cell_text) {
    const std::string_view bytes = q.fRtf.bytes().substr(m.cell_text, q.fRtf.tell() - m.cell_text);
    row.cells.back().text_width = EstimateTextWidth(bytes, q.curr_fontsize[q.iEnvCount]);
  }
  RestoreCellFont(q, true);
}

// The next word of the input, blanks and line ends before it skipped, is
// \caption.
bool CaptionFollows(const Conversion& q) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  while (p < text.size() && (text[p] == ' ' || text[p] == '\n' || text[p] == '\t')) ++p;
  static constexpr std::string_view kCaption = "\\caption";
  if (text.compare(p, kCaption.size(), kCaption) != 0) return false;
  const size_t after = p + kCaption.size();
  return after >= text.size() || !IsAsciiLetter(text[after]);
}

// --- The writer's entries ---

// The definition of the row that starts here (a slot), with the rules
// above it, and its first cell.  A longtable's \caption is no row: it is
// written as the paragraph a table float's caption is.
void PutRowDefinition(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || t->inline_lines) return;
  ModernTables& m = M(q);
  TableRow row;
  row.table = t->table;
  row.top = m.above;
  row.bottom.assign(m.above.size(), TableRule{});
  row.space_before = m.space_pending;
  row.caption = t->longtable && CaptionFollows(q);
  m.rows.push_back(row);
  m.row = m.rows.size() - 1;
  m.tables[t->table].rows_end = m.rows.size();
  m.definition = q.fRtf.tell();
  if (row.caption) return;
  if (t->longtable && t->parts.section_caption == std::string::npos) {
    t->parts.section_caption = q.fRtf.tell() - t->parts.section;
  }
  ReserveLateText(q, FillRowDefinition, m.row);
  q.fRtf.put("\n\\pard\\intbl ");
  OpenCell(q, 1, true);
}

void PutNextCell(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || t->inline_lines) {
    q.fRtf.put(' ');
    return;
  }
  if (CurrentRow(q).caption) return;
  CloseCell(q);
  q.fRtf.put("\\cell\\pard \\intbl ");
  ++q.tabular.TabularColumn;
  OpenCell(q, q.tabular.TabularColumn, false);
  // The blanks after & open no text, also after what <{} and >{} wrote.
  q.IgnoreSpaces = 1;
}

// \\[len]: the space goes above the next row.
void ReadRowSpace(Conversion& q) {
  const std::string& text = q.fTex.text();
  const size_t p = q.fTex.position();
  if (p >= text.size() || text[p] != '[') return;
  std::string length;
  GetOptParam(q, length, 99);
  const Length l = TextLength(q, length);
  if (l.how == Length::kMeasured && l.twips > 0) M(q).space_pending += l.twips;
}

// The end of a row: the cells its text did not reach are written empty, so
// that every row has all the table's columns; the rules since the last row
// ended belong to the next.
void EndRow(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr) return;
  if (t->inline_lines) {
    q.fRtf.put("\\line ");
    t->line_break = q.fRtf.tell();
    return;
  }
  ModernTables& m = M(q);
  TableRow& row = CurrentRow(q);
  m.space_pending = 0;
  if (row.caption) {
    ReadRowSpace(q);
    return;
  }
  CloseCell(q);
  const int columns = q.tabular.ncell;
  while (!row.cells.empty() && row.cells.back().last < columns) {
    q.fRtf.put("\\cell\\pard \\intbl ");
    OpenCell(q, row.cells.back().last + 1, false);
    CloseCell(q);
  }
  q.fRtf.put("\\cell\\row");
  for (size_t c = 0; c < m.vmerge_left.size(); ++c) {
    if (m.vmerge_left[c] > 0 && m.vmerge_new[c] == 0) --m.vmerge_left[c];
    m.vmerge_new[c] = 0;
  }
  m.row_ended = true;
  m.last_row = m.row;
  m.above.assign(m.above.size(), TableRule{});
  m.hline_last = false;
  ReadRowSpace(q);
}

// At the end of the table the row started after the last one is no row.
// Rules after the last row are its bottom borders; rules in a table without
// rows keep their row, a thin one as the classic rule row.
void EndRows(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || t->inline_lines) return;
  ModernTables& m = M(q);
  if (RulesWaiting(m) && !m.row_ended && !CurrentRow(q).caption) {
    TableRow& row = CurrentRow(q);
    for (int c = 2; c <= q.tabular.ncell; ++c) {
      TableCell cell = row.cells.front();
      cell.first = cell.last = c;
      cell.rule_left = 0;
      cell.rule_right = c < q.tabular.ncell ? ColumnAt(CurrentDesign(q), c + 1).rule_before
                                            : CurrentDesign(q).final_rule;
      row.cells.push_back(cell);
    }
    if (!row.cells.empty()) {
      row.cells.front().rule_right = q.tabular.ncell > 1 ? ColumnAt(CurrentDesign(q), 2).rule_before
                                                         : CurrentDesign(q).final_rule;
    }
    PutThinCells(q);
    return;
  }
  if (TakeBackEmptyRow(q)) RulesBelowLastRow(q);
}

// \hline: a rule over every column.
void RuleOverAll(Conversion& q) {
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || t->inline_lines) return;
  RuleAboveNextRow(q, 1, q.tabular.ncell, TableRule{1, 0}, true);
}

constexpr int kRangeSize = 1023;  // a \cline argument, as long as an ignored one

// The columns of a \cline argument "i-j" (blanks allowed around the
// numbers, as TeX reads them), with 1 <= i <= j.
bool ReadColumnRange(const std::string& text, int& first, int& last) {
  const char* p = text.c_str();
  char* end = nullptr;
  const long from = std::strtol(p, &end, 10);
  if (end == p) return false;
  p = end;
  while (*p == ' ') ++p;
  if (*p++ != '-') return false;
  const long to = std::strtol(p, &end, 10);
  if (end == p) return false;
  p = end;
  while (*p == ' ') ++p;
  if (*p != '\0' || from < 1 || to < from || to > INT_MAX) return false;
  first = static_cast<int>(from);
  last = static_cast<int>(to);
  return true;
}

// \cline: a rule over the columns of its argument "i-j".
void RuleOverRange(Conversion& q) {
  std::string range;
  GetParam(q, range, kRangeSize);
  OpenTable* t = OpenModernTable(q);
  if (t == nullptr || t->inline_lines) return;
  int first = 0;
  int last = 0;
  if (!ReadColumnRange(range, first, last)) {
    warning(q, StrFormat("\\cline{%s} at line %d not understood, ignored", range.c_str(),
                         static_cast<int>(q.linenumber)));
    q.IgnoreSpaces = 1;  // the blanks after it open no row, as after any rule
    return;
  }
  RuleAboveNextRow(q, first, last, TableRule{1, 0}, false);
}

// A table float's \caption is numbered, and a \label after it names the
// number, up to the float's end; a \centering inside it, and a
// \tabcolsep set in it, end with it.
void OpenTableFloat(Conversion& q) {
  SkipFloatPlacement(q);
  // The line end after \begin{table} would open a paragraph that
  // LibreOffice puts into the first cell of a table that follows.
  q.IgnoreSpaces = 1;
  ++q.tabular.floats_open;
  OpenFloatOfTables(q);
  q.tabular.float_starts.push_back({q.alignment[q.iEnvCount], q.parindent[q.iEnvCount]});
  OpenLabelScope(q);
}

void CloseTableFloat(Conversion& q) {
  if (q.tabular.floats_open == 0) return;
  --q.tabular.floats_open;
  CloseFloatOfTables(q);
  if (!q.tabular.float_starts.empty()) {
    const TabularState::FloatStart before = q.tabular.float_starts.back();
    q.tabular.float_starts.pop_back();
    q.parindent[q.iEnvCount] = before.parindent;
    if (q.alignment[q.iEnvCount] != before.alignment) {
      q.alignment[q.iEnvCount] = before.alignment;
      q.para.bPard = 1;
    }
  }
  M(q).tabcolsep = 120;
  CloseLabelScope(q);
}

}  // namespace

OpenTable* OpenModernTable(Conversion& q) {
  std::vector<OpenTable>& open = M(q).open;
  return open.empty() ? nullptr : &open.back();
}

TableDesign& CurrentDesign(Conversion& q) {
  ModernTables& m = M(q);
  static TableDesign none;
  OpenTable* t = OpenModernTable(q);
  return t != nullptr && t->table < m.tables.size() ? m.tables[t->table] : none;
}

TableRow& CurrentRow(Conversion& q) {
  ModernTables& m = M(q);
  static TableRow none;
  return m.row < m.rows.size() ? m.rows[m.row] : none;
}

bool InModernCell(Conversion& q) {
  const OpenTable* t = OpenModernTable(q);
  return t != nullptr && !t->inline_lines && !CurrentRow(q).caption;
}

bool AtCellStart(Conversion& q) { return InModernCell(q) && q.fRtf.tell() == M(q).cell_text; }

// A rule over columns first..last (1-based) is the top border of those cells
// of the next row: the row started after the last one is written again with
// it.  As LaTeX draws them, an \hline right after an \hline makes a double
// line, while any other rule lies on the one already there (a \cline takes
// no height of its own).
void RuleAboveNextRow(Conversion& q, int first, int last, TableRule rule, bool hline) {
  EndRowWithText(q);
  TakeBackEmptyRow(q);
  ModernTables& m = M(q);
  const bool doubles = hline && m.hline_last;
  for (int i = std::max(first, 1); i <= last && i <= static_cast<int>(m.above.size()); ++i) {
    TableRule& above = m.above[static_cast<size_t>(i - 1)];
    above = doubles ? TableRule{2, std::max(above.width, rule.width)} : Heavier(above, rule);
  }
  m.hline_last = hline;
  StartRow(q);
}

void SpaceBeforeNextRow(Conversion& q, int twips) {
  EndRowWithText(q);
  TakeBackEmptyRow(q);
  M(q).space_pending += std::max(twips, 0);
  StartRow(q);
}

bool RestartCellAsSpan(Conversion& q, int span, const TableColumn& column, int rule_left, int rule_right) {
  ModernTables& m = M(q);
  TableRow& row = CurrentRow(q);
  if (row.cells.empty() || q.fRtf.tell() != m.cell_text) return false;
  RewindOutput(q, m.cell_opening);
  RestoreCellFont(q, false);
  TableCell& cell = row.cells.back();
  const int columns = q.tabular.ncell;
  cell.last = std::clamp(cell.first + span - 1, cell.first, std::max(columns, cell.first));
  cell.spanned = true;
  if (cell.first == 1) cell.rule_left = rule_left;
  else cell.rule_left = std::max(0, rule_left);
  cell.rule_right = rule_right;
  cell.valign = column.align == 'm' ? 'c' : column.align == 'b' ? 'b' : 't';
  q.tabular.TabularColumn = cell.last;
  q.fRtf.put(CellFormat(q, column, row.space_before));
  if (!column.before.empty()) PutCellStart(q, column.before);
  m.cell_after = column.after;
  m.cell_text = q.fRtf.tell();
  return true;
}

void MergeDownFromCell(Conversion& q, int rows) {
  ModernTables& m = M(q);
  TableRow& row = CurrentRow(q);
  if (row.cells.empty() || rows < 2) return;
  TableCell& cell = row.cells.back();
  cell.vmerge = 1;
  cell.valign = 'c';
  for (int c = cell.first; c <= cell.last && c <= static_cast<int>(m.vmerge_left.size()); ++c) {
    m.vmerge_left[static_cast<size_t>(c - 1)] = rows - 1;
    m.vmerge_new[static_cast<size_t>(c - 1)] = 1;
  }
}

// A row that is still empty when a rule or the end of the table comes is
// taken back: its definition is the last thing written.
bool TakeBackEmptyRow(Conversion& q) {
  if (RowHasText(q) || q.fRtf.tell() != q.tabular.row_begin) return false;
  RewindOutput(q, M(q).definition);
  q.tabular.row_begin = q.fRtf.tell();
  RestoreCellFont(q, false);
  return true;
}

void RulesBelowLastRow(Conversion& q) {
  ModernTables& m = M(q);
  if (m.row_ended && m.last_row < m.rows.size()) {
    std::vector<TableRule>& below = m.rows[m.last_row].bottom;
    for (size_t i = 0; i < m.above.size() && i < below.size(); ++i) below[i] = Heavier(below[i], m.above[i]);
  }
  m.above.assign(m.above.size(), TableRule{});
  m.hline_last = false;
}

bool RowIsCaption(const Conversion& q) {
  const ModernTables& m = q.tabular.modern;
  return m.row < m.rows.size() && m.rows[m.row].caption;
}

void ConvertGroup(Conversion& q, const std::string& text, int32_t first_line) {
  SpareText stored(q);
  *stored += '{';
  *stored += text;
  *stored += "}\4";
  ConvertStoredText(q, *stored, first_line);
}

int32_t ArgumentLine(const Conversion& q, const std::string& argument) {
  const auto ends = std::count(argument.begin(), argument.end(), '\n');
  return std::max<int32_t>(1, q.linenumber - static_cast<int32_t>(ends));
}

const TableWriter kModernTableRows = {
    .row_definition = PutRowDefinition,
    .next_cell = PutNextCell,
    .end_row = EndRow,
    .hline = RuleOverAll,
    .cline = RuleOverRange,
    .end_rows = EndRows,
    .float_begin = OpenTableFloat,
    .float_end = CloseTableFloat,
};
