// The table being converted: its columns, the row strings written at the
// start of every row, and where the current row stands.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Under target=modern every row has one definition, and the rules of
// \hline and \cline are borders of its cells: the top border of the row
// after a rule, the bottom border of the last row for a rule at the end of
// the table.  A row's definition is written when the row starts, and written
// again with its top borders when a rule comes while nothing follows it.
struct RuledRows {
  std::string head;                // "\n\trowd " and the row position
  std::vector<std::string> cells;  // per column: side borders and right edge
  std::string opening;             // "\n\pard\intbl " and column 1's justification
  std::vector<int> above;          // per column: rules since the last row ended, 0, 1 or 2
  size_t definition = 0;           // fRtf position where the current row's definition begins
  size_t first_cell = 0;           // the entry of the current row's first cell in below
  size_t last_row = 0;             // the same of the last row ended
  bool row_ended = false;          // the current table has ended a row
  bool hline_last = false;         // the last rule since then was an \hline
  std::vector<int> below;          // per cell of every definition written: rules under it
};

struct TabularState {
  int ncell = 0;                 // columns of the current table
  std::vector<char> CellJustif;  // 'l', 'c', 'r' or 'p' of columns 1..ncell
  int TabularColumn = 0;         // column of the current cell, 1-based
  std::string RowModel;          // row definition and cell opening of a data row
  std::string HlineTop;          // the same with a top border on every cell
  size_t row_begin = 0;          // fRtf position just after the current row's definition
  RuledRows ruled;               // the rows as target=modern writes them
  int floats_open = 0;           // table floats open (target=modern), whose \caption is numbered
};
