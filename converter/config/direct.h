// Direct translations: command names that direct.cfg maps to RTF text.
#pragma once
#include <string>

struct Conversion;

// Writes the translation that direct.cfg gives the command `name`; 1 when the
// whole text was written, 0 when the file does not define it (or the
// definition is faulty).
int TryDirectConvert(Conversion& q, const std::string& name);
// Whether direct.cfg translates the command `name`; nothing is written.
bool DirectCommandKnown(Conversion& q, const std::string& name);
