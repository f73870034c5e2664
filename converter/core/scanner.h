// The input scanner: reads the LaTeX text byte by byte, writes ordinary text
// to the RTF output and hands control sequences to the dispatcher.  It is
// re-entrant: handlers run it again on their argument, and a nested run
// returns when the brace group it works in closes (the level stack below
// records where each run and each group started).
#pragma once
#include <string>

#include "core/state.h"

int Convert(CoreState& q);

// The level stack's overflow and underflow end the run with their messages.
[[noreturn]] void LevelStackFull(CoreState& q);
[[noreturn]] void LevelStackEmpty(CoreState& q);

// Appends the pair (lev, brack); returns the new top.  Every command and
// every group pushes, so both stay inline.
inline int Push(CoreState& q, int lev, int brack) {
  if (q.top / 2 >= kStackPairs) LevelStackFull(q);
  q.stack[++q.top] = lev;
  q.stack[++q.top] = brack;
  return q.top;
}
// Removes the last pair into lev and brack; returns the new top, 0 when no
// pair is left.
inline int Pop(CoreState& q, int& lev, int& brack) {
  if (q.top < 2) LevelStackEmpty(q);
  brack = q.stack[q.top--];
  lev = q.stack[q.top--];
  return q.top;
}
// Skips input up to cEnd; a line feed as cEnd is given back for the scanner.
void IgnoreTo(CoreState& q, int cEnd);

// Converts a stored LaTeX text as if it stood in the input: the text with the
// byte 4 appended is scanned in place of the input at one brace level deeper,
// then the input and the line counter are restored.  The text's lines are
// counted from `first_line`: 1, as the exact rules count a stored text, or
// the line of the input it was taken from.
void ConvertString(CoreState& q, const std::string& text, int32_t first_line = 1);
// The same for a text that already has the form the scanner reads: "{", the
// text, "}" and the byte 4.  A handler that reads its argument itself builds
// that form in place and spares a copy; `stored` comes back as it was.
void ConvertStoredText(CoreState& q, std::string& stored, int32_t first_line = 1);
