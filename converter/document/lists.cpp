#include "document/lists.h"

#include "conversion.h"

// PENDING: does nothing until lists land.
void CmdItem(Conversion&, int) {}

// PENDING: does nothing until lists land.
void CmdList(Conversion&, int) {}
