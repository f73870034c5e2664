// The document class line, the RTF prologue it writes, \usepackage and the
// page dimensions.
#pragma once
#include <string>

struct Conversion;

// \documentclass and \documentstyle: the class name and options, then the prologue.
void CmdDocumentStyle(Conversion& q, int code);
// \usepackage: keeps its argument for the equation files.
void CmdUsePackage(Conversion& q, int code);
// The page-dimension commands and the default A4 page.
enum PaperCode {
  kDefaultPage = 0,
  kPaperWidth = 1,
  kPaperHeight = 2,
  kTextWidth = 3,
  kTextHeight = 4,
  kHoffset = 5,
  kVoffset = 6,
};
void CmdPaper(Conversion& q, int code);
// The width of the lines of the RTF's pages, as a word processor lays them
// out: the paper and margins the RTF gives, where the document set them,
// else what LibreOffice takes for an RTF without them (8.5 inches of paper,
// margins of an inch).
int RtfTextWidth(const Conversion& q);

// Under target=modern, a main input with neither a class line nor
// \begin{document} (a chapter, a fragment) is read as the body of an
// article, so that its text is kept, as LaTeX would set it in one.
void PrepareClasslessInput(Conversion& q);

// Writes the head of the RTF file: header, style sheet, information group,
// defaults, marker group, font table, base size and columns.
void EndDocumentStyle(Conversion& q);
// The size of the heading style of `level`: the level's size scaled by the
// base size once more.
int HeadingStyleSize(const Conversion& q, int level);
// Fills cls.TheFont with the character format of heading level `code`.
void MakeTheFont(Conversion& q, int code);
// Writes the marker group "\n{\*\parenrtf <level>}\n".
void MakeCheck(Conversion& q, int level);
