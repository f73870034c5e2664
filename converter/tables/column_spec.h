// Column specifications as the array package reads them (target=modern):
// l, c, r, p{w}, m{w}, b{w}, tabularx's X (and tabulary's L, C, R, J),
// '|' and '||', @{..} and !{..} between columns, >{..} and <{..} around a
// column's cells, *{n}{..} repeated, blanks anywhere.  A column type of
// another package (siunitx's S, dcolumn's D{.}{.}{2}, one of \newcolumntype)
// is an l column, its arguments dropped.  In >{..}, \centering,
// \raggedright and \raggedleft set how the column's text lines up, and
// \arraybackslash is dropped, as it changes nothing here.
#pragma once
#include <string>
#include <vector>

#include "core/dimensions.h"
#include "state/tabular.h"

struct Conversion;

struct ColumnSpec {
  std::vector<TableColumn> columns;
  int final_rule = 0;  // '|' after the last column
  std::string lead;    // @{..} or !{..} before the first column
};

// A length of a table (its width, a column's): as LaTeX measures it, the
// width of the line (\textwidth, \linewidth) being that of the RTF's pages.
Length TableLength(Conversion& q, const std::string& text);

// Reads `spec`; widths are measured as LaTeX measures them (a p{} width
// that cannot be measured here is 2000 twips, with a warning).
ColumnSpec ReadColumnSpec(Conversion& q, const std::string& spec);
