// Titles, \maketitle, numbered headings, captions, the abstract and the title page.
#pragma once
#include <string>

struct Conversion;

void CmdTitle(Conversion& q, int code);
void CmdSection(Conversion& q, int code);
void CmdAbstract(Conversion& q, int code);
void CmdTitlepage(Conversion& q, int code);
