// Short verbatim characters beyond the ones the core marks: which of them
// show blanks as LaTeX's starred forms do (\MakeShortVerb*).
#pragma once

struct ShortVerbState {
  bool visible_spaces[256] = {};
};
