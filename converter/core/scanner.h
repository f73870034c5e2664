// The input scanner: reads the LaTeX text byte by byte, writes ordinary text
// to the RTF output and hands control sequences to the dispatcher.  It is
// re-entrant: handlers run it again on their argument, and a nested run
// returns when the brace group it works in closes (the level stack below
// records where each run and each group started).
#pragma once
#include <string>

#include "core/state.h"

int Convert(CoreState& q);
int Push(CoreState& q, int lev, int brack);
int Pop(CoreState& q, int& lev, int& brack);
// Skips input up to cEnd; a line feed as cEnd is given back for the scanner.
void IgnoreTo(CoreState& q, int cEnd);

// Converts a stored LaTeX text as if it stood in the input: the text with the
// byte 4 appended is scanned in place of the input at one brace level deeper,
// then the input and the line counter are restored.
void ConvertString(CoreState& q, const std::string& text);
