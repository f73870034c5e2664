/*
 * Reads bytes that must be present; the counting reader builds on the plain one's end check.
 */
#include "core/current_input.h"

#include "core/messages.h"

int ReadRequired(CoreState& q) {
  const int c = q.fTex.get();
  if (c == kEnd) numerror(q, 1);
  return c;
}

int ReadRequiredCounted(CoreState& q) {
  const int c = ReadRequired(q);
  if (c == '\n') ++q.linenumber;
  return c;
}
