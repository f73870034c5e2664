// verbatim, \verb, and the files that \include and \input bring in.
#pragma once
#include <string>

struct Conversion;

void CmdVerb(Conversion& q, int code);
void CmdVerbatim(Conversion& q, int code);
void CmdInclude(Conversion& q, int code);
