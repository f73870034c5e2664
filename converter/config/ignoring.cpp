#include "ignoring.h"

#include "../conversion.h"

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnore(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnoreParameter(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnoreDef(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void IgnoreNewCmd(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnoreLet(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnoreFigure(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdIgnoreEnvironment(Conversion&, int) {}

// PENDING: does nothing until the ignoring handlers land.
void CmdUnknownEnvir(Conversion&, int) {}
