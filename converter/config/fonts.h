// The font table read from fonts.cfg and the RTF font table written from it.
#pragma once
#include <string>
#include <string_view>

struct Conversion;

// Reads fonts.cfg, writes the RTF font table and keeps the list of fonts.
int WriteFontHeader(Conversion& q);
// The position of the first font whose LaTeX-side name is Fname; 0 when none.
int GetTexFontNumber(Conversion& q, std::string_view Fname);
// The same over the RTF font names.
int GetFontNumber(Conversion& q, std::string_view Fname);
void RemoveFontlist(Conversion& q);
