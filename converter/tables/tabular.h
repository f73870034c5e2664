// tabular as RTF table rows, and the table environment.
#pragma once
#include <string>

struct Conversion;

void CmdTabular(Conversion& q, int code);
void CmdTable(Conversion& q, int code);
void CmdHline(Conversion& q, int code);
void TabulationChar(Conversion& q);
void TabularDbleSlash(Conversion& q);
