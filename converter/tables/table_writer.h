// How each target writes table rows and rules and the table float (the
// writer's entry, writer.h), and the row steps both targets share.
//
// The classic RTF writes every row from one row model and an \hline as a
// thin bordered row of its own (tabular_classic.cpp).  The modern one writes
// each row's definition from a model of the table (modern_rows.h): spans,
// merged cells, the rules of \hline, \cline and booktabs as borders of the
// cells, widths as LaTeX's; it numbers the captions of table floats and
// drops a float's placement (tabular_modern.cpp).
#pragma once
#include <string>

struct Conversion;

struct TableWriter {
  // The definition that starts every row, and its first cell; the row's
  // text follows it.
  void (*row_definition)(Conversion& q);
  // & : the end of a cell and the start of the next one.
  void (*next_cell)(Conversion& q);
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
// The width of every l, c and r column: the 17 cm line shared by the
// columns of the table (and of the page's multicols), with one share left
// over.
int DefaultCellSize(Conversion& q);
// Right edges add up the widths; a sum beyond int is held at its end.
int AddWidth(int cellx, int width);
// The row placed like the paragraphs of the environment `mode` around the
// table: "\trqc", "\trqr", "\trql" or nothing.
const char* RowPosition(int mode);
// What a cell of column `column` of the classic row model writes when it
// opens (its justification); columns the table does not declare write
// nothing.
std::string JustificationText(const Conversion& q, int column);
