// tabbing as RTF tab stops.
#pragma once
#include <string>

struct Conversion;

void Tabbing(Conversion& q, int code);
void CmdTabkill(Conversion& q, int code);
void CmdTabset(Conversion& q, int code);
void CmdTabjump(Conversion& q, int code);
