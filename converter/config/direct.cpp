#include "direct.h"

#include "../conversion.h"

// PENDING: knows no name until direct commands land.
int TryDirectConvert(Conversion&, const std::string&) { return 0; }
