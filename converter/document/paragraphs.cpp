#include "paragraphs.h"

#include "../conversion.h"

// PENDING: does nothing until paragraphs land.
void CmdPar(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdNewPage(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdColumn(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdBottom(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdSkip(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdNoindent(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdVspace(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void Paragraph(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdMulticols(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdQuote(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void CmdVerse(Conversion&, int) {}

// PENDING: does nothing until paragraphs land.
void DoBeginparagraph(Conversion&) {}
