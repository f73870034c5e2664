// Displayed formulas as RTF paragraphs: each row of a display a paragraph
// of its own, its number at the right margin.  A row that LaTeX aligns at
// its & is cut there into equations of their own, set at tab stops so that
// the cuts of all rows stand under each other (LibreOffice shows the
// alignment marks of one equation array as characters); a row of one cell
// is one equation.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "math/native/math_tree.h"
#include "math/native/rtf_math_writer.h"

// Appends the paragraphs of `formula`, a display: the first begins with
// \pard, the next ones with \par\pard, and the last is left open for the
// caller to end.  `numbers` holds what stands at the right margin beside
// each row, "(1)" or "" for none (missing entries are none);
// `text_width` is the width between the margins in twips.
void WriteRtfDisplay(const MathFormula& formula, const std::vector<std::string>& numbers, int text_width,
                     std::string& out);
// The same, in the writer's room of a caller that writes many.
void WriteRtfDisplay(const MathFormula& formula, const std::vector<std::string>& numbers, int text_width,
                     std::string& out, RtfMathRoom& room);

// Where the one number of a display with one number for all its rows
// stands: beside the last row of multline, else beside the middle row (the
// lower of the two middle ones), as LaTeX centres it.
size_t RowOfOneNumber(const MathFormula& formula);
