// Tables under target=modern (reached through the modern command tables):
// tabular, tabular*, tabularx, tabulary and longtable with the array
// package's columns (column_spec.h), and what their cells and rows hold:
// \multicolumn, \multirow, the rules of booktabs, \addlinespace, a
// longtable's heads and feet, and lines in a cell (\newline, \shortstack,
// \makecell, a tabular inside a cell).  The rows themselves are written as
// modern_rows.h says.
//
// A table is placed as the paragraphs around it (center, \centering in a
// table float: centred); a longtable is centred unless [l] or [r] says
// otherwise.  A longtable's head (\endhead) is its first rows, repeated on
// every page; where it has a first head too (\endfirsthead), the first
// head's caption stands above the table and its rows give way to the head's.
// Its last foot (\endlastfoot), or else its foot, ends the table.
#pragma once

struct Conversion;

enum RtfTableCode {
  kTableTabular = 1,   // tabular[pos]{cols}
  kTableStarWidth = 2,      // tabular*{width}[pos]{cols}
  kTableX = 3,         // tabularx{width}[pos]{cols}
  kTableY = 4,         // tabulary{width}[pos]{cols}
  kTableLong = 5,      // longtable[align]{cols}
};
void CmdRtfTable(Conversion& q, int code);

void CmdMulticolumn(Conversion& q, int code);
void CmdMultirow(Conversion& q, int code);

enum BooktabsCode {
  kTopRule = 1,
  kMidRule = 2,
  kBottomRule = 3,
  kCmidRule = 4,
  kSpecialRule = 5,
  kAddLineSpace = 6,
  kMoreCmidRules = 7,
};
void CmdBooktabs(Conversion& q, int code);

enum LongtablePartCode { kEndFirstHead = 1, kEndHead = 2, kEndFoot = 3, kEndLastFoot = 4 };
void CmdLongtablePart(Conversion& q, int code);

// \tabularnewline: \\ of a table.
void CmdTabularNewline(Conversion& q, int code);
// \shortstack, \makecell, \thead: their \\ are line breaks.
void CmdStackedLines(Conversion& q, int code);
// \setlength of \tabcolsep, for the tables that follow (up to the end of
// a table float); every other length is read and dropped as before.  (The
// \arraystretch the document defines is looked up where a table begins.)
void CmdSetLengthInTables(Conversion& q, int code);
