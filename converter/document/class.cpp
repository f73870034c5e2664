#include "class.h"

#include "../conversion.h"

// PENDING: does nothing until the class and prologue land.
void CmdDocumentStyle(Conversion&, int) {}

// PENDING: does nothing until the class and prologue land.
void CmdUsePackage(Conversion&, int) {}

// PENDING: does nothing until the class and prologue land.
void CmdPaper(Conversion&, int) {}
