// tabular as RTF table rows (one row per LaTeX row, cell borders from the
// '|' of the column specification, a thin bordered row for \hline, or under
// target=modern the rules of \hline and \cline as borders of the rows'
// cells: table_writer.h), and the floats table and table*, whose body is
// converted in place.
#pragma once

struct Conversion;

// tabular (kLevelTabular) and tabular*, which is only marked.
constexpr int kTabularStar = 21;
void CmdTabular(Conversion& q, int code);
// The floats table and table*.
enum TableFloatCode { kTable = 15, kTableStar = 16 };
void CmdTable(Conversion& q, int code);
void CmdHline(Conversion& q, int code);
// \cline{i-j}: under target=modern a rule over some columns, else dropped.
void CmdCline(Conversion& q, int code);
// & : the next cell of the row.
void TabulationChar(Conversion& q);
// \\ in a tabular level: the end of the row, and the start of the next.
void TabularDbleSlash(Conversion& q);
