// The letter environment and its commands: \address, \signature, \opening,
// \closing and \ps.
//
// The environment only opens a level whose table holds the letter commands;
// each of the four text commands sets its argument as a paragraph of its own
// with a fixed alignment (address and signature right, opening and closing
// left), and the address is followed by the date as an RTF date field.
#pragma once
#include <string>

struct Conversion;

void CmdLetter(Conversion& q, int code);
void CmdAddress(Conversion& q, int code);
void CmdSignature(Conversion& q, int code);
void CmdOpening(Conversion& q, int code);
void CmdClosing(Conversion& q, int code);
void CmdPs(Conversion& q, int code);
