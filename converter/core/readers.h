// The argument readers that command handlers use on the input: a mandatory
// argument, an optional bracketed one, a file name, and splitting a held text.
// Each stores at most `size` characters and reads and drops the rest; each
// keeps the brace bookkeeping of the scanner balanced while inside a group.
#pragma once
#include <string>

#include "core/current_input.h"
#include "core/state.h"

void GetParam(CoreState& q, std::string& text, int size);
// Leaves `text` unchanged when no '[' follows.
void GetOptParam(CoreState& q, std::string& text, int size);
void GetInputParam(CoreState& q, std::string& text, int size);
// Returns the part of s before the first terminator and removes it with the
// terminator from s; without a terminator the whole of s, leaving s empty.
std::string GetSubString(std::string& s, char terminatesymbol);
// Handler of \baselineskip and its kin: skips the value that follows.
void Cmd_OptParam_Without_braces(Conversion& q, int code);
