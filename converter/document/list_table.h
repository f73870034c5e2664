// The list table of the RTF (target=modern): the \list definitions that the
// items of the document's lists use, collected while the body is converted
// and written into the prologue when the RTF is written out.
#pragma once
#include <cstddef>
#include <string>

#include "state/lists.h"

struct Conversion;

// A new definition whose levels carry LaTeX's labels for a list of `kind`
// whose items stand on level `depth` on its `kind_depth`-th level of that
// kind, `format` and the indents on that level and the levels around it
// stepping by `step`; returns its index.
int NewListDefinition(Conversion& q, int kind, int depth, int kind_depth, const LabelFormat& format,
                      int indent, int hang, int step);
// The definition of the items whose label is text of their paragraph
// (description items, \item[x]): levels without a label of their own.
int UnlabelledDefinition(Conversion& q);

// Keeps the list table's place in the prologue (once).
void ReserveListTable(Conversion& q);
// The filler of that place: the list table and the list override table, or
// nothing for a document without lists.
void WriteListTable(Conversion& q, size_t key, std::string& out);
