#include "document/letters.h"

#include "conversion.h"

// PENDING: does nothing until letters land.
void CmdLetter(Conversion&, int) {}

// PENDING: does nothing until letters land.
void CmdAddress(Conversion&, int) {}

// PENDING: does nothing until letters land.
void CmdSignature(Conversion&, int) {}

// PENDING: does nothing until letters land.
void CmdOpening(Conversion&, int) {}

// PENDING: does nothing until letters land.
void CmdClosing(Conversion&, int) {}

// PENDING: does nothing until letters land.
void CmdPs(Conversion&, int) {}
