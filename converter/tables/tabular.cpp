#include "tables/tabular.h"

#include "conversion.h"

// PENDING: does nothing until tabular lands.
void CmdTabular(Conversion&, int) {}

// PENDING: does nothing until tabular lands.
void CmdTable(Conversion&, int) {}

// PENDING: does nothing until tabular lands.
void CmdHline(Conversion&, int) {}

// PENDING: does nothing until tabular lands.
void TabulationChar(Conversion&) {}

// PENDING: does nothing until tabular lands.
void TabularDbleSlash(Conversion&) {}
