#include "ignore_list.h"

#include "../conversion.h"

// PENDING: knows no name until the ignore list lands.
int TryVariableIgnore(Conversion&, const std::string&) { return 0; }
