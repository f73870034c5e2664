// Formula delimiters, math environments, superscripts and subscripts.
#pragma once
#include <string>

struct Conversion;

void CmdFormula(Conversion& q, int code);
void CmdFormula2(Conversion& q, int code);
void CmdArray(Conversion& q, int code);
void CmdExponent(Conversion& q, int code);
