#include "footnotes.h"

#include "../conversion.h"

// PENDING: does nothing until footnotes land.
void CmdFootNote(Conversion&, int) {}

// PENDING: does nothing until footnotes land.
void CmdLabel(Conversion&, int) {}
