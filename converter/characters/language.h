// French abbreviations, raised text, and German mode.
#pragma once
#include <string>

struct Conversion;

void CmdSuperscript(Conversion& q, int code);
void CmdFrenchAbbrev(Conversion& q, int code);
void GermanPrint(Conversion& q, int code);
void TranslateGerman(Conversion& q);
