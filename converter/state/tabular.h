// The table being converted: its columns, the row strings written at the
// start of every row, and where the current row stands; under
// target=modern also the model of every table, from which the row
// definitions are written when the RTF is written out.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/late_output.h"

// --- target=modern ---

// A rule over a column, above or below a row: how many lines (0 none, 1,
// 2 a double line) and the pen's width in twips (0: the word processor's
// thin line, as \hline draws it).
struct TableRule {
  int lines = 0;
  int width = 0;
};

// One column as the array package reads its specification.
struct TableColumn {
  char align = 'l';        // l, c, r; p, m, b (top, middle, bottom); X
  char text_align = 'l';   // how its text lines up: l, c, r (p, m, b and X: l, or >{\centering} ...)
  int width = -1;          // p, m, b: the given width (twips); -1 none
  int rule_before = 0;     // '|' before it: 1, or 2 for '||'
  std::string before;      // >{...}, converted at the start of each cell
  std::string after;       // <{...} and @{...} after it, converted at the end of each cell
  bool pad_left = true;    // false after @{}: no \tabcolsep on that side
  bool pad_right = true;
};

// One cell of a row as written: the columns it covers.
struct TableCell {
  int first = 1;           // columns, 1-based
  int last = 1;
  int rule_left = 0;       // the rule on its left (that of the cell before, or the table's first)
  int rule_right = 0;      // the rule after it
  char valign = 't';       // t, c (m columns, \multirow), b
  int vmerge = 0;          // 1: the first of a \multirow, 2: a cell it covers
  int text_width = 0;      // an estimate of its text's width (twips), for the widths
  bool spanned = false;    // a \multicolumn, whose width does not count for its columns
};

// One row: its cells, the rules above and below it (per column), the space
// before it and whether it is a longtable head repeated on every page.
struct TableRow {
  size_t table = 0;                 // index in ModernTables::tables
  std::vector<TableCell> cells;
  std::vector<TableRule> top;       // per column (index column-1)
  std::vector<TableRule> bottom;
  int space_before = 0;             // \addlinespace, \\[len]: twips above its text
  bool header = false;
  bool caption = false;             // a longtable \caption: no row at all
};

// One table: its columns and what decides their widths.
struct TableDesign {
  std::vector<TableColumn> columns;
  int final_rule = 0;               // '|' after the last column
  std::string position;             // "\trqc", "\trqr", "\trql" or ""
  int width = 0;                    // tabularx, tabular*: the width asked for (twips); 0 none
  bool fill = false;                // tabularx or tabular*: the columns fill `width`
  int tabcolsep = 120;              // twips on each side of a column
  int stretch = 100;                // \arraystretch in hundredths
  int default_width = 0;            // an l, c or r column of a plain tabular
  int font_size = 20;               // half-points, for the text estimates
  std::string lead;                 // @{..} before the first column
  int left = 0;                     // indent of a table in a list or quotation (twips)
  size_t first_row = 0;             // its rows: ModernTables::rows[first_row, rows_end)
  size_t rows_end = 0;
  std::vector<int> cellx;           // right edges, computed when the first row is written out
};

// A longtable's parts: the output of its heads and feet, cut out of the RTF
// where they stand and put back in their place (the repeated head on top,
// the foot at the end).
struct LongtableParts {
  OutputPiece first_head, head, foot, last_foot;
  size_t first_head_caption = 0;    // bytes of first_head before its first row
  size_t head_caption = 0;
  bool has_first_head = false, has_head = false, has_foot = false, has_last_foot = false;
  bool foot_rows = false, last_foot_rows = false;  // the feet hold rows (not rules alone)
  size_t top = 0;                   // fRtf position of the table's first row
  size_t section = 0;               // where the part being read began
  size_t section_rows = 0;          // the first row of that part
  size_t section_caption = 0;       // its bytes before its first row (npos: no row yet)
  std::vector<TableRule> foot_rules, last_foot_rules;  // the rules of a foot without rows
  // The table counter before the table and after its first \caption: the
  // captions of a longtable's heads share one number.
  int counter_before = 0;
  int counter_after = -1;
};

// A table open now, and what the table around it had in the shared state.
struct OpenTable {
  size_t table = 0;                 // index in ModernTables::tables
  bool inline_lines = false;        // inside a cell: its rows are lines of that cell
  size_t line_break = 0;            // inline: where the last line break ends (0: none)
  bool longtable = false;
  LongtableParts parts;
  // The enclosing table's state, back at the end.
  int ncell = 0;
  std::vector<char> CellJustif;
  int TabularColumn = 0;
  size_t row_begin = 0;
};

struct ModernTables {
  std::vector<TableDesign> tables;
  std::vector<TableRow> rows;       // of every table, each row's definition a late slot
  std::vector<OpenTable> open;
  size_t row = 0;                   // the current row
  size_t definition = 0;            // fRtf position where its definition begins
  size_t cell_opening = 0;          // fRtf position where the current cell's format begins
  size_t cell_text = 0;             // fRtf position where the current cell's text begins
  std::vector<TableRule> above;     // rules since the last row ended, per column
  int space_pending = 0;            // space before the next row
  bool row_ended = false;           // the current table has ended a row
  size_t last_row = 0;              // the last row ended
  bool hline_last = false;          // the last rule since then was an \hline
  std::vector<int> vmerge_left;     // per column: rows a \multirow still covers
  std::vector<char> vmerge_new;     // per column: a \multirow of the current row
  std::string cell_after;           // what the current cell ends with (<{..}, @{..})
  // The character format of the tabular level when the current cell began,
  // which every cell starts from.
  int font[6] = {};
  const char* size_name = nullptr;
  int tabcolsep = 120;              // \tabcolsep for the next table
};

struct TabularState {
  int ncell = 0;                 // columns of the current table
  std::vector<char> CellJustif;  // 'l', 'c', 'r' or 'p' of columns 1..ncell
  int TabularColumn = 0;         // column of the current cell, 1-based
  std::string RowModel;          // row definition and cell opening of a data row
  std::string HlineTop;          // the same with a top border on every cell
  size_t row_begin = 0;          // fRtf position just after the current row's definition
  ModernTables modern;           // the tables as target=modern writes them
  int floats_open = 0;           // table floats open (target=modern), whose \caption is numbered
  // The alignment and first-line indent each open table float began with
  // (a \centering in it ends with it).
  struct FloatStart {
    char alignment;
    int parindent;
  };
  std::vector<FloatStart> float_starts;
};
