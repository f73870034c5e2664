// The table being converted: its columns, the row strings written at the
// start of every row, and where the current row stands.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct TabularState {
  int ncell = 0;                 // columns of the current table
  std::vector<char> CellJustif;  // 'l', 'c', 'r' or 'p' of columns 1..ncell
  int TabularColumn = 0;         // column of the current cell, 1-based
  std::string RowModel;          // row definition and cell opening of a data row
  std::string HlineTop;          // the same with a top border on every cell
  size_t row_begin = 0;          // fRtf position just after the current row's RowModel
  int floats_open = 0;           // table floats open (target=modern), whose \caption is numbered
};
