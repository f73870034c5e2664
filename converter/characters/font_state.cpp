#include "font_state.h"

#include "../conversion.h"

// PENDING: does nothing until font state lands.
void CmdCharFormat(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void CmdFontSize(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void CmdEmphasize(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void CmdMbox(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void CmdSetFont(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void CmdTextSetFont(Conversion&, int) {}

// PENDING: does nothing until font state lands.
void Format(Conversion&, int) {}
