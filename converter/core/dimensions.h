// TeX dimensions: converting a number and a two-letter unit to twips, and
// reading a dimension straight from the input.
#pragma once
#include <string>

#include "state.h"

// `size` in `unit` ("pt", "cm", "in", ...) as twips (1/20 of a TeX point).
int DimenToTwips(float size, const std::string& unit);
