// TeX dimensions: converting a number and a two-letter unit to twips, and
// reading a dimension straight from the input.
#pragma once
#include <string>

#include "core/state.h"

// `size` in `unit` ("pt", "cm", "in", ...) as twips (1/20 of a TeX point,
// 1445.4 to the inch), truncated towards zero.  A unit outside the known
// two-letter names ends the run with "Illegal dimension unit ...".
int DimenToTwips(CoreState& q, float size, const std::string& unit);

// Reads a dimension as the page and indentation commands take it: optional
// white space, a decimal number, then exactly the next two characters as the
// unit.  Returns false when no number starts there; `size` is then left
// unchanged and `unit` empty (the byte that stopped the number stays in the
// input), so that DimenToTwips reports the missing unit.  At the end of the
// input the unit holds the characters that were there.
bool ReadDimension(CoreState& q, float& size, std::string& unit);

// Reads a dimension as ReadDimension does, from a text that a handler already
// holds (the argument of \vspace, the width of a p{} column), and converts
// it with DimenToTwips.  The text's line feeds were counted when it was read.
int TextDimensionToTwips(CoreState& q, const std::string& text);

// Under -k: a length as LaTeX reads it, where the forms above stop the run.
// An optional "=", a sign, a number (a point or a comma before the
// decimals; none before a command), blanks, then a unit in any case with an
// optional "true" (also em and ex, from the current font size), or a
// length command (the text and page sizes, \baselineskip, \parindent);
// "plus" and "minus" parts are read and dropped.  A number without a unit
// counts as points, as TeX counts it.
struct Length {
  enum How {
    kMeasured,    // `twips` holds it
    kUnmeasured,  // given by a command whose length is not known here
    kMissing,     // no length stands there
  };
  How how = kMissing;
  int twips = 0;
  bool exact_form = false;  // written as the exact rules read it
  std::string text;         // what was read, for messages
};
Length ReadLength(CoreState& q);
// The warning for a length read under -k, of the command `owner`: one read
// as LaTeX reads it but not as the exact rules do, or one that cannot be
// measured (`fallback` says what is done then).  Nothing for a length in
// the exact form.
void WarnKeptLength(CoreState& q, const Length& length, const std::string& owner, const char* fallback);
// Whether the length reader measures the command of this name.
bool KnownLengthCommand(const std::string& name);
// The same from a text that a handler already holds.
Length TextLength(CoreState& q, const std::string& text);
