// The expansion of the document's macros and environments: the text a call
// stands for is pushed in front of the input (core's stack of pushed
// texts), so that the scanner and every reader meet it in the call's place.
//
// Expansion is bounded.  A macro that keeps calling itself, or makes its
// expansions nest too deep or the input grow too large, stops the run with a
// message that names it and the line; under -k the call is dropped with a
// warning (the input goes on after its outermost expansion) and the
// conversion goes on.
#pragma once
#include <string>
#include <string_view>

#include "conversion.h"
#include "macros/tokens.h"

// The hooks of the dispatcher (TopicHooks::document_macro and
// document_macro_environment): a call of a macro, \begin and \end of an
// environment that the document defined.  0 when the name is none of them.
int ExpandDocumentMacro(Conversion& q, std::string_view name, bool paragraph_after);
int ExpandDocumentEnvironment(Conversion& q, const std::string& name, int code);

// Whether an expansion of `size` more bytes keeps the input within its
// limit; when not, the expansion is stopped as described above.
bool ExpansionWithinLimit(Conversion& q, const MacroDefinition& m, size_t size);

// Where a text is read without the scanner (a copy, the operands of \if):
// expands the control word t when it is a call of the document's macro (or
// \begin or \end of its environment), pushing the expansion; true when it
// was expanded or its call dropped.
bool ExpandWhereCopied(Conversion& q, const Token& t, TokenReader& r);

// \edef: `text` with every call of the document's macros in it expanded,
// and those in the expansions too; \noexpand keeps the token after it.
std::string ExpandFully(Conversion& q, const std::string& text);

// Skips the input up to and with \end{name}, a \begin{name} inside counted,
// with the document's macros and environments expanded on the way, so that
// an \end{name} that one of them holds ends the skip too.  The end of the
// input first ends the run, as for every skipped environment.
void SkipExpandedEnvironment(Conversion& q, const std::string& name);

// The source of a formula up to `marker` (as the -m and -M documents take
// it), with the document's macros and environments in it expanded, so that
// the formula's document needs none of their definitions.  The marker is
// left in the input to be read next.  The end of the input first ends the
// run; with `ran_out` given, it sets *ran_out instead and gives back an
// empty source, the input left at its end.
std::string CopyExpandedFormula(Conversion& q, const std::string& marker, bool* ran_out = nullptr);
