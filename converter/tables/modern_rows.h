// The rows of target=modern's tables (tabular_modern.cpp): what the table
// environments and commands of rtf_tables.cpp do to the row being written.
//
// Every row is a record (state/tabular.h) whose definition is a slot of the
// late output, written when the RTF is written out: by then the cells of
// every row (\multicolumn spans, \multirow merges), the rules around it and
// the widths of the table's columns are known.  A cell starts from the
// character format of the tabular level and returns to it at its end, as
// every cell of LaTeX is a group of its own.
#pragma once
#include <cstdint>
#include <string>

#include "state/tabular.h"

struct Conversion;

// The innermost table open under target=modern, or null.
OpenTable* OpenModernTable(Conversion& q);
TableDesign& CurrentDesign(Conversion& q);
TableRow& CurrentRow(Conversion& q);
// Whether a cell of a table written as rows is being written now (not one
// of a table set inside a cell as lines of it).
bool InModernCell(Conversion& q);

// Whether the current cell holds nothing yet (a list that starts it needs
// no paragraph end before it).
bool AtCellStart(Conversion& q);

// A rule over columns first..last above the next row; an \hline right
// after an \hline makes a double line.
void RuleAboveNextRow(Conversion& q, int first, int last, TableRule rule, bool hline);
// Space above the text of the next row (\addlinespace).
void SpaceBeforeNextRow(Conversion& q, int twips);
// The current cell, still empty, becomes one of `span` columns with the
// format of `column` and the rules given (a \multicolumn); false when text
// stands in it already.
bool RestartCellAsSpan(Conversion& q, int span, const TableColumn& column, int rule_left, int rule_right);
// The current cell is the first of `rows` rows merged (a \multirow).
void MergeDownFromCell(Conversion& q, int rows);

// The row started after the last one, while nothing is in it, is taken
// back (its definition is the last thing written); false when it holds
// something.
bool TakeBackEmptyRow(Conversion& q);
// The rules since the last row ended become its bottom borders (the end of
// a table, or of a longtable's part).
void RulesBelowLastRow(Conversion& q);
// Whether the row just started is a longtable's \caption, which is no row.
bool RowIsCaption(const Conversion& q);

// Converts a LaTeX text as a group of its own, so that what it switches on
// ends with it; its messages count lines from `first_line`.
void ConvertGroup(Conversion& q, const std::string& text, int32_t first_line);
// The line an argument just read began on: the current line less the line
// ends inside it.
int32_t ArgumentLine(const Conversion& q, const std::string& argument);
