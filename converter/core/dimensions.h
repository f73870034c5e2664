// TeX dimensions: converting a number and a two-letter unit to twips, and
// reading a dimension straight from the input.
#pragma once
#include <string>

#include "core/state.h"

// `size` in `unit` ("pt", "cm", "in", ...) as twips (1/20 of a TeX point,
// 1445.4 to the inch), truncated towards zero.  A unit outside the known
// two-letter names ends the run with "Illegal dimension unit ...".
int DimenToTwips(CoreState& q, float size, const std::string& unit);

// Reads a dimension as the page and indentation commands take it: optional
// white space, a decimal number, then exactly the next two characters as the
// unit.  Returns false when no number starts there; `size` is then left
// unchanged and `unit` empty (the byte that stopped the number stays in the
// input), so that DimenToTwips reports the missing unit.  At the end of the
// input the unit holds the characters that were there.
bool ReadDimension(CoreState& q, float& size, std::string& unit);

// Reads a dimension as ReadDimension does, from a text that a handler already
// holds (the argument of \vspace, the width of a p{} column), and converts
// it with DimenToTwips.  The text's line feeds were counted when it was read.
int TextDimensionToTwips(CoreState& q, const std::string& text);
