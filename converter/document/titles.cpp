#include "document/titles.h"

#include "conversion.h"

// PENDING: does nothing until titles and sections land.
void CmdTitle(Conversion&, int) {}

// PENDING: does nothing until titles and sections land.
void CmdSection(Conversion&, int) {}

// PENDING: does nothing until titles and sections land.
void CmdAbstract(Conversion&, int) {}

// PENDING: does nothing until titles and sections land.
void CmdTitlepage(Conversion&, int) {}
