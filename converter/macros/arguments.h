// The arguments of a macro call, read as TeX reads them, and the expansion
// they make of the macro's body.
#pragma once
#include <string>
#include <vector>

#include "conversion.h"
#include "macros/tokens.h"

// The longest text that a definition or an argument may be, and that the
// expansions waiting to be read may hold together.
constexpr size_t kTextLimit = size_t{16} << 20;

// After a "{": the tokens up to the matching "}", which is read too.  False
// at the end of the input, or past kTextLimit.
bool ReadGroupText(TokenReader& r, std::string& text);
// One token or a braced group (without its braces), blanks before it
// skipped.  False when there is none: at the end of the input, or before a
// "}", which is given back.
bool ReadUndelimitedArgument(TokenReader& r, std::string& arg);
// LaTeX's optional argument: after blanks, "[" and the text up to the
// first "]" outside braces.  1 when it was there; 0 when not (what stood
// there is given back); -1 when the input ends inside it.
int ReadOptionalArgument(TokenReader& r, std::string& arg);

// Reads the arguments of a call of m, whose name has been read, and gives
// its expansion.  False when the call does not match the definition or the
// input ends inside an argument: the warning names the macro and the line,
// and what was read is given back to be read as if the call were not there.
bool MakeExpansion(Conversion& q, const MacroDefinition& m, TokenReader& r, std::string& expansion);
