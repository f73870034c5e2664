// Table rows of the modern RTF: every row has one definition, and the rules
// of \hline and \cline are borders of its cells, the top border of the row
// after a rule, or the bottom border of the last row for a rule at the end
// of the table (RuledRows).  A table float numbers its captions and drops
// its placement argument.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/references.h"
#include "tables/table_writer.h"

namespace {

// The border of `rules` rules on one side of a cell ("\clbrdrt" or
// "\clbrdrb"); two rules (\hline\hline) make a double line.
std::string RuleBorder(const char* side, int rules) {
  if (rules <= 0) return "";
  return std::string(side) + (rules == 1 ? "\\brdrs" : "\\brdrdb");
}

// The bottom border of one cell: the rules that end its table.
void FillRulesBelow(Conversion& q, size_t cell, std::string& out) {
  const std::vector<int>& below = q.tabular.ruled.below;
  if (cell < below.size()) out += RuleBorder("\\clbrdrb", below[cell]);
}

// The definition of the row that starts here, with the top borders of the
// rules above it.  Whether a rule follows the row at the end of its table is
// known only there, so every cell keeps a slot for its bottom border, with
// an entry of its own in `below`.
void PutRuledRowDefinition(Conversion& q) {
  RuledRows& r = q.tabular.ruled;
  r.definition = q.fRtf.tell();
  r.first_cell = r.below.size();
  q.fRtf.put(r.head);
  for (size_t i = 0; i < r.cells.size(); ++i) {
    q.fRtf.put(RuleBorder("\\clbrdrt", i < r.above.size() ? r.above[i] : 0));
    ReserveLateText(q, FillRulesBelow, r.below.size());
    r.below.push_back(0);
    q.fRtf.put(r.cells[i]);
  }
  q.fRtf.put(r.opening);
}

// The end of a row: the rules since the last row ended belong to the next.
void EndRuledRow(Conversion& q) {
  q.fRtf.put("\\cell\\row");
  RuledRows& r = q.tabular.ruled;
  r.row_ended = true;
  r.last_row = r.first_cell;
  r.above.assign(r.above.size(), 0);
  r.hline_last = false;
}

// A row that is still empty when a rule or the end of the table comes is
// taken back: its definition is the last thing written.
bool TakeBackEmptyRow(Conversion& q) {
  if (RowHasText(q) || q.fRtf.tell() != q.tabular.row_begin) return false;
  RewindOutput(q, q.tabular.ruled.definition);
  q.tabular.row_begin = q.fRtf.tell();
  return true;
}

// A rule over columns first..last (1-based) is the top border of those cells
// of the next row: the row started after the last one is written again with
// it.  As LaTeX draws them, an \hline right after an
// \hline makes a double line, while any other rule lies on the one already
// there (a \cline takes no height of its own).
void RuleAboveNextRow(Conversion& q, int first, int last, bool hline) {
  EndRowWithText(q);
  TakeBackEmptyRow(q);
  RuledRows& r = q.tabular.ruled;
  const bool doubles = hline && r.hline_last;
  for (int i = std::max(first, 1); i <= last && i <= static_cast<int>(r.above.size()); ++i) {
    r.above[i - 1] = doubles ? 2 : std::max(r.above[i - 1], 1);
  }
  r.hline_last = hline;
  StartRow(q);
}

bool RulesWaiting(const RuledRows& r) {
  return std::any_of(r.above.begin(), r.above.end(), [](int n) { return n > 0; });
}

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

// At the end of the table the row started after the last one is no row.
// Rules after the last row are its bottom borders; rules in a table without
// rows keep their row, a thin one as the classic rule row.
void EndRuledRows(Conversion& q) {
  RuledRows& r = q.tabular.ruled;
  if (RulesWaiting(r) && !r.row_ended) {
    PutThinCells(q);
    return;
  }
  if (!TakeBackEmptyRow(q)) return;
  for (size_t i = 0; i < r.above.size() && r.last_row + i < r.below.size(); ++i) {
    r.below[r.last_row + i] = r.above[i];
  }
}

// \hline: a rule over every column.
void RuleAboveNextRowOverAll(Conversion& q) { RuleAboveNextRow(q, 1, q.tabular.ncell, true); }

constexpr int kRangeSize = 1023;  // a \cline argument, as long as an ignored one

// \cline: a rule over the columns of its argument "i-j".
void RuleAboveNextRowOverRange(Conversion& q) {
  std::string range;
  GetParam(q, range, kRangeSize);
  int first = 0;
  int last = 0;
  if (!ReadColumnRange(range, first, last)) {
    warning(q, StrFormat("\\cline{%s} at line %d not understood, ignored", range.c_str(),
                         static_cast<int>(q.linenumber)));
    q.IgnoreSpaces = 1;  // the blanks after it open no row, as after any rule
    return;
  }
  RuleAboveNextRow(q, first, last, false);
}

// The placement of a float right after its \begin ([h], [htbp!]), which is
// dropped rather than printed: a bracket, the placement
// letters, a bracket.  Anything else stays in the input.
void SkipFloatPlacement(Conversion& q) {
  constexpr size_t kLongest = 8;
  const std::string& text = q.fTex.text();
  const size_t start = q.fTex.position();
  if (start >= text.size() || text[start] != '[') return;
  const size_t close = text.find(']', start + 1);
  if (close == std::string::npos || close - start > kLongest) return;
  if (text.find_first_not_of("htbpH!", start + 1) != close) return;
  for (size_t i = start; i <= close; ++i) q.fTex.get();
}

// A table float's \caption is numbered, and a \label after it names the
// number, up to the float's end.
void OpenTableFloat(Conversion& q) {
  SkipFloatPlacement(q);
  // The line end after \begin{table} would open a paragraph that
  // LibreOffice puts into the first cell of a table that follows.
  q.IgnoreSpaces = 1;
  ++q.tabular.floats_open;
  OpenLabelScope(q);
}

void CloseTableFloat(Conversion& q) {
  if (q.tabular.floats_open == 0) return;
  --q.tabular.floats_open;
  CloseLabelScope(q);
}

}  // namespace

const TableWriter kModernTableRows = {
    .row_definition = PutRuledRowDefinition,
    .end_row = EndRuledRow,
    .hline = RuleAboveNextRowOverAll,
    .cline = RuleAboveNextRowOverRange,
    .end_rows = EndRuledRows,
    .float_begin = OpenTableFloat,
    .float_end = CloseTableFloat,
};
