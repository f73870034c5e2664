// The letter environment: address, signature, opening, closing and postscript.
#pragma once
#include <string>

struct Conversion;

void CmdLetter(Conversion& q, int code);
void CmdAddress(Conversion& q, int code);
void CmdSignature(Conversion& q, int code);
void CmdOpening(Conversion& q, int code);
void CmdClosing(Conversion& q, int code);
void CmdPs(Conversion& q, int code);
