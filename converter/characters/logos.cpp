#include "logos.h"

#include "../conversion.h"

// PENDING: does nothing until logos land.
void CmdLogo(Conversion&, int) {}
