#include "math/equations.h"

#include "conversion.h"

// PENDING: does nothing until rendered equations land.
void CmdFigure(Conversion&, int) {}
