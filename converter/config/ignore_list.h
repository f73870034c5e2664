// The ignore list: command names that ignore.cfg says to skip with their value.
#pragma once
#include <string>

#include "core/state.h"

// Skips the command `name` with what belongs to it when ignore.cfg lists it
// with one of the five kinds and returns 1; 0 otherwise.
int TryVariableIgnore(Conversion& q, const std::string& name);
// Whether ignore.cfg lists the command `name` with a kind; nothing is read.
bool IgnoredCommandKnown(Conversion& q, const std::string& name);
// Skip a value, and skip to the next control word.  Both stop at the end of
// the input.
void IgnoreVar(CoreState& q);
void IgnoreCmd(CoreState& q);
