// The document class line, the RTF prologue it writes, \usepackage and the
// page dimensions.
#pragma once
#include <string>

struct Conversion;

// \documentclass and \documentstyle: the class name and options, then the prologue.
void CmdDocumentStyle(Conversion& q, int code);
// \usepackage: keeps its argument for the equation files.
void CmdUsePackage(Conversion& q, int code);
// The page-dimension commands (codes 1 to 6) and the default A4 page (code 0).
void CmdPaper(Conversion& q, int code);

// Under target=modern, a main input with neither a class line nor
// \begin{document} (a chapter, a fragment) is read as the body of an
// article, so that its text is kept, as LaTeX would set it in one.
void PrepareClasslessInput(Conversion& q);

// Writes the head of the RTF file: header, style sheet, information group,
// defaults, marker group, font table, base size and columns.
void EndDocumentStyle(Conversion& q);
// Fills cls.TheFont with the character format of heading level `code`.
void MakeTheFont(Conversion& q, int code);
// Writes the marker group "\n{\*\parenrtf <level>}\n".
void MakeCheck(Conversion& q, int level);
