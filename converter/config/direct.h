// Direct translations: command names that direct.cfg maps to RTF text.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "cfg_cache.h"

struct Conversion;

// One piece of a translation: text written as it stands, or a font name
// whose number in the font table is written.
struct DirectPiece {
  bool is_font = false;
  std::string text;
};

// What the first direct.cfg line for a name makes the command do.
struct DirectEntry {
  enum End {
    kComplete,      // the text ended at its point
    kMissingPoint,  // a '#' or the line end came first
    kBadFontName,   // a font name without its closing star, or too long
  };
  std::vector<DirectPiece> pieces;
  End end = kComplete;
};

// direct.cfg as read on its first use: the first definition of each name,
// and whether a line too long stops every lookup that gets that far.
struct DirectCommands {
  CfgFileCache file;
  std::unordered_map<std::string, DirectEntry> entries;
  bool long_line = false;
};

// Writes the translation that direct.cfg gives the command `name`; 1 when the
// whole text was written, 0 when the file does not define it (or the
// definition is faulty).
int TryDirectConvert(Conversion& q, const std::string& name);
