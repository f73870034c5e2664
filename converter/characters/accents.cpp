#include "accents.h"

#include "../conversion.h"

// PENDING: does nothing until accents land.
void CmdToday(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdRApostrophChar(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdLApostrophChar(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdSpitzeChar(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdTildeChar(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdLdots(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdCedillaChar(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdHyphenation(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdUmlaute(Conversion&, int) {}

// PENDING: does nothing until accents land.
void CmdMacronChar(Conversion&, int) {}
