// The ignore list: command names that ignore.cfg says to skip with their value.
#pragma once
#include <string>

struct Conversion;

int TryVariableIgnore(Conversion& q, const std::string& name);
