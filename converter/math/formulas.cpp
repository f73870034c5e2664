#include "math/formulas.h"

#include "conversion.h"

// PENDING: does nothing until formulas land.
void CmdFormula(Conversion&, int) {}

// PENDING: does nothing until formulas land.
void CmdFormula2(Conversion&, int) {}

// PENDING: does nothing until formulas land.
void CmdArray(Conversion&, int) {}

// PENDING: does nothing until formulas land.
void CmdExponent(Conversion&, int) {}
