// The names that \autoref and \cref put before a label's number: those that
// hyperref and cleveref print by default in English, by the kind (LaTeX
// counter) of what the label labels.
#pragma once
#include <string>

#include "state/references.h"

// What a reference of `style` shows before the number of `target` (the
// name, a tie, and cleveref's parenthesis of an equation); empty for a kind
// without a name, which then shows the number alone, as \ref does.
std::string ReferencePrefix(int style, const LabelTarget& target);
// The name of the command of a reference style, for messages ("ref").
const char* ReferenceCommand(int style);
// What it shows after the number: cleveref's closing parenthesis of an
// equation, else nothing.
std::string ReferenceSuffix(int style, const LabelTarget& target);
