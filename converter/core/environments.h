// The environment stack: one command table and one level code per open
// environment or brace group, and the per-level formatting state that each
// push copies from the level below, so that RTF groups and formatting open
// and close together.
#pragma once
#include "core/level_codes.h"
#include "core/state.h"

void PushEnvironment(CoreState& q, int code);
void PopEnvironment(CoreState& q, int code);
void ClearEnvironment(CoreState& q);
