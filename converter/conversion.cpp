/*
 * Hands out a conversion's core part by reference, without copying.
 */
#include "conversion.h"

#include "core/conversion_base.h"

CoreState& AsCore(Conversion& q) { return q; }
