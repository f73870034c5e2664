// The letters of LaTeX's math alphabets (\mathbf, \mathbb, \mathcal ...) as
// the characters of Unicode's mathematical alphanumeric symbols, which every
// math font draws in their alphabet whatever a reader makes of style
// properties.
#pragma once
#include <cstdint>
#include <string>

#include "math/native/math_tree.h"

// The character that shows `code` in `variant`; `code` itself where the
// alphabet has no such letter (a symbol, or a letter of an alphabet that
// Unicode does not hold, such as upright or normal ones).
uint32_t InMathAlphabet(uint32_t code, MathVariant variant);

// Appends the UTF-8 bytes of `code` to `out`.
void AppendUtf8(uint32_t code, std::string& out);
