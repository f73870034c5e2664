// The font table read from fonts.cfg and the RTF font table written from it.
#pragma once
#include <string>

struct Conversion;

// Reads fonts.cfg, writes the RTF font table and keeps the list of fonts.
int WriteFontHeader(Conversion& q);
// The position of the first font whose LaTeX-side name is Fname; 0 when none.
int GetTexFontNumber(Conversion& q, const std::string& Fname);
// The same over the RTF font names.
int GetFontNumber(Conversion& q, const std::string& Fname);
void RemoveFontlist(Conversion& q);
