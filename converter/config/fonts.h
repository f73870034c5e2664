// The font table read from fonts.cfg and the RTF font table written from it.
#pragma once
#include <string>
#include <vector>

struct Conversion;

struct FontListEntry {
  std::string texName;  // the LaTeX-side name, first field of the fonts.cfg line
  std::string rtfName;  // the name written into the RTF font table
};

// The fonts of the last font table written, in file order; the position of a
// font is its RTF \f number.  Until a table is written the list is empty and
// every lookup gives 0.
struct FontList {
  std::vector<FontListEntry> fonts;    // one per font line, then one with both names empty
  int fontcount = 0;                   // fonts read from fonts.cfg
};

// Reads fonts.cfg, writes the RTF font table and keeps the list of fonts.
int WriteFontHeader(Conversion& q);
// The position of the first font whose LaTeX-side name is Fname; 0 when none.
int GetTexFontNumber(Conversion& q, const std::string& Fname);
// The same over the RTF font names.
int GetFontNumber(Conversion& q, const std::string& Fname);
void RemoveFontlist(Conversion& q);
