// Formula delimiters, math environments, superscripts and subscripts.
//
// A formula is one environment level in math mode: its letters come out in
// italics, and ^ and _ become raised or lowered smaller text.  Displayed
// formulas (and, under -M, in-line ones too) go to LaTeX instead and come
// back as pictures; array and eqnarray are marked as not converted.
#pragma once

struct Conversion;

// A delimiter, or the displaymath or math environment through CmdFormula2
// (a FormulaCode, core/tables.h).
void CmdFormula(Conversion& q, int code);
// The math, displaymath and equation environments (kFormulaMath,
// kFormulaDisplayMath, kFormulaEquation).
void CmdFormula2(Conversion& q, int code);
// The amsmath displays of target=modern (align, gather, multline, flalign,
// their starred forms, equation*), their RenderCode as the code.
void CmdAmsDisplay(Conversion& q, int code);
// Whether an & stands in an amsmath display, where it aligns the rows.
bool InAlignedDisplay(const Conversion& q);
// The array, eqnarray and eqnarray* environments.
enum ArrayCode { kArray = 17, kEqnarray = 18, kEqnarrayStar = 19 };
void CmdArray(Conversion& q, int code);
// ^ (kLevelSuperscript) and _ (kLevelSubscript): the argument that follows,
// raised or lowered in a smaller size.
void CmdExponent(Conversion& q, int code);

// Under -k: closes an open formula level of `level` (innermost), as its
// closing delimiter would, when an \end or a } of another closes it.
void CloseFormula(Conversion& q, int level);

// How each target reads \( and \) (the writer's entry, writer.h): the
// classic RTF switches math mode at the level they stand in, with a blank,
// and never renders; the modern one opens and closes an in-line formula as
// $ does, a picture under -M.
struct ParenWriter {
  void (*paren)(Conversion& q, bool open);
};
extern const ParenWriter kClassicParens;
extern const ParenWriter kModernParens;

// Starts the centred paragraph of a displayed formula or a music piece at
// the level just opened, and counts it.
void BeginDisplayParagraph(Conversion& q);
// The same without the paragraph's start, for a display that writes its
// paragraphs itself: the paragraph before ends, and the display is counted.
void BeginDisplay(Conversion& q);
