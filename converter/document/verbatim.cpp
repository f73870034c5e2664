#include "verbatim.h"

#include "../conversion.h"

// PENDING: does nothing until verbatim and includes land.
void CmdVerb(Conversion&, int) {}

// PENDING: does nothing until verbatim and includes land.
void CmdVerbatim(Conversion&, int) {}

// PENDING: does nothing until verbatim and includes land.
void CmdInclude(Conversion&, int) {}
