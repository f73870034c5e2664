// itemize, enumerate, description and list, and their items.
#pragma once
#include <string>

struct Conversion;

void CmdItem(Conversion& q, int code);
void CmdList(Conversion& q, int code);
