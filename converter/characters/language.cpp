#include "language.h"

#include "../conversion.h"

// PENDING: does nothing until language modes land.
void CmdSuperscript(Conversion&, int) {}

// PENDING: does nothing until language modes land.
void CmdFrenchAbbrev(Conversion&, int) {}

// PENDING: does nothing until language modes land.
void GermanPrint(Conversion&, int) {}

// PENDING: does nothing until language modes land.
void TranslateGerman(Conversion&) {}
