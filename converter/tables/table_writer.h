// How each target writes table rows and rules and the table float (the
// writer's entry, writer.h), and the row steps both targets share.
//
// The classic RTF writes every row from one row model and an \hline as a
// thin bordered row of its own (tabular_classic.cpp).  The modern one writes
// the rules of \hline and \cline as borders of the rows' cells, numbers the
// captions of table floats and drops a float's placement
// (tabular_modern.cpp).
#pragma once

struct Conversion;

struct TableWriter {
  // The definition that starts every row; the row's text follows it.
  void (*row_definition)(Conversion& q);
  // The end of a row: at \\, and for a row with text that no \\ ended.
  void (*end_row)(Conversion& q);
  // \hline and \cline in a tabular level.
  void (*hline)(Conversion& q);
  void (*cline)(Conversion& q);
  // At \end{tabular}, after the last row's end.
  void (*end_rows)(Conversion& q);
  // Right after the banner of \begin{table} (or table*), and right before
  // the banner of its \end.
  void (*float_begin)(Conversion& q);
  void (*float_end)(Conversion& q);
};
extern const TableWriter kClassicTableRows;
extern const TableWriter kModernTableRows;

// Starts a row: its definition, then the first cell.
void StartRow(Conversion& q);
// Whether the current row holds text: bytes after its definition, or a slot
// there (text known only at the end), so that such a row is a row too.
bool RowHasText(const Conversion& q);
// Ends the current row if it holds text that no \\ ended (the last row of
// most tables, or one cut short by a rule), so that no cell stands outside
// a row.
void EndRowWithText(Conversion& q);
// An empty row of minimal height: the classic row of an \hline, and under
// target=modern the one row of a table that has rules but no row.
void PutThinCells(Conversion& q);
