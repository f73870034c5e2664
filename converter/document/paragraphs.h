// Paragraph ends and starts, indentation, skips, alignment environments,
// quotations, verse, columns and page breaks.
//
// A paragraph end is written lazily and at most once: "\par" goes out only
// when text was written since the last one.  The space before a paragraph is
// gathered in FutureSkip and written as \sb with the paragraph end (or before
// the next character when the end was already written), and every paragraph
// start restates the first-line indent of its level.
#pragma once
#include <string>

struct Conversion;

// Ends the current paragraph unless nothing was written since the last end.
void DoParCmd(Conversion& q);
// What a paragraph start still owes before its first character.
void DoBeginparagraph(Conversion& q);
// The indent control words of the current level.
void DoIndent(Conversion& q);
// Ends the paragraph and restarts with plain character format.
void CmdParPlain(Conversion& q, int code);
// Gathers space (twips) for the next paragraph in FutureSkip.
void AddFutureSkip(Conversion& q, long long twips);
// A table or a tabbing block starts from the paragraph defaults: the space
// owed to the next paragraph (after a heading, a \bigskip) and a
// \noindent would land in its first cell or line alone and set it apart
// from the others, so both are dropped.
void DropParagraphStart(Conversion& q);
// The paragraph defaults of the current level: \pard, the alignment and
// the indents of the quotations and lists around it.
std::string ParagraphDefaults(const Conversion& q);

void CmdPar(Conversion& q, int code);
// \clearpage and \cleardoublepage, \newpage.
enum NewPageCode { kClearPage = 1, kNewPage = 2 };
void CmdNewPage(Conversion& q, int code);
enum ColumnCode { kOneColumn = 1, kTwoColumn = 2 };
void CmdColumn(Conversion& q, int code);
void CmdBottom(Conversion& q, int code);
// \smallskip, \medskip, \bigskip: the space in base font sizes.
enum SkipSize { kSmallSkip = 2, kMedSkip = 4, kBigSkip = 6 };
void CmdSkip(Conversion& q, int code);
// \noindent, and \parindent with its length.
enum IndentCode { kNoindent = 0, kParindent = 1 };
void CmdNoindent(Conversion& q, int code);
void CmdVspace(Conversion& q, int code);
void Paragraph(Conversion& q, int code);void CmdMulticols(Conversion& q, int code);
void CmdQuote(Conversion& q, int code);
void CmdVerse(Conversion& q, int code);
