// French abbreviations, raised text (\textsuperscript), and German mode with
// its double-quote shorthands and commands.
#pragma once
#include <string>

struct Conversion;

void CmdFrenchAbbrev(Conversion& q, int code);
void CmdSuperscript(Conversion& q, int code);
// A double quote in German mode; reads the character after it.
void TranslateGerman(Conversion& q);
void GermanPrint(Conversion& q, int code);
