// Accented letters, \today, \ldots and \hyphenation.
#pragma once
#include <string>

struct Conversion;

void CmdToday(Conversion& q, int code);
void CmdRApostrophChar(Conversion& q, int code);
void CmdLApostrophChar(Conversion& q, int code);
void CmdSpitzeChar(Conversion& q, int code);
void CmdTildeChar(Conversion& q, int code);
void CmdLdots(Conversion& q, int code);
void CmdCedillaChar(Conversion& q, int code);
void CmdHyphenation(Conversion& q, int code);
void CmdUmlaute(Conversion& q, int code);
void CmdMacronChar(Conversion& q, int code);
