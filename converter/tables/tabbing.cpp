#include "tables/tabbing.h"

#include "conversion.h"

// PENDING: does nothing until tabbing lands.
void Tabbing(Conversion&, int) {}

// PENDING: does nothing until tabbing lands.
void CmdTabkill(Conversion&, int) {}

// PENDING: does nothing until tabbing lands.
void CmdTabset(Conversion&, int) {}

// PENDING: does nothing until tabbing lands.
void CmdTabjump(Conversion&, int) {}
