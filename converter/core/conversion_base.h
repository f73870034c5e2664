// Handlers receive the whole `Conversion`; the core's own handlers need only
// its core part.  The top level, which knows the whole type, provides this.
#pragma once
#include "core/state.h"

CoreState& AsCore(Conversion& q);
