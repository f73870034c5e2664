#include "fonts.h"

#include "../conversion.h"

// PENDING: the font table is empty until fonts land.
int WriteFontHeader(Conversion&) { return 1; }
int GetTexFontNumber(Conversion&, const std::string&) { return 0; }
int GetFontNumber(Conversion&, const std::string&) { return 0; }
void RemoveFontlist(Conversion&) {}
