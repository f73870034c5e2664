#include "dimensions.h"

// PENDING: converts nothing until the class and prologue land.
int DimenToTwips(float, const std::string&) { return 0; }
