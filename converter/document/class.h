// The document class line, the RTF prologue it writes, \usepackage and the page dimensions.
#pragma once
#include <string>

struct Conversion;

void CmdDocumentStyle(Conversion& q, int code);
void CmdUsePackage(Conversion& q, int code);
void CmdPaper(Conversion& q, int code);
