// Paragraph ends and starts, indentation, skips, alignment environments, quotations, columns and page breaks.
#pragma once
#include <string>

struct Conversion;

void CmdPar(Conversion& q, int code);
void CmdNewPage(Conversion& q, int code);
void CmdColumn(Conversion& q, int code);
void CmdBottom(Conversion& q, int code);
void CmdSkip(Conversion& q, int code);
void CmdNoindent(Conversion& q, int code);
void CmdVspace(Conversion& q, int code);
void Paragraph(Conversion& q, int code);
void CmdMulticols(Conversion& q, int code);
void CmdQuote(Conversion& q, int code);
void CmdVerse(Conversion& q, int code);
void DoBeginparagraph(Conversion& q);
