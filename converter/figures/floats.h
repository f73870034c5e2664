// Figure floats and what stands in them (target=modern): figure, figure*
// and wrapfigure as a centred block of paragraphs where they stand, the
// sub-figures of subcaption, subfig and subfigure, and \centering.  Captions: captions.h.
//
// A float is an environment level of its own, so that a font or size
// declared in it ends with it.  Its placement ([htbp]) is dropped.  The
// floats open are kept innermost last (table floats too, which open no
// level), so that a \caption knows what it numbers.
#pragma once
#include <string>

#include "state/figures.h"

struct Conversion;

enum FigureFloatCode {
  kFigureFloat = 1,      // figure
  kFigureFloatStar = 2,  // figure*: across both columns
  kWrapFigure = 3,       // wrapfigure[lines]{placement}[overhang]{width}: a figure where it stands
};
void CmdFigureFloat(Conversion& q, int code);

// The subfigure environment of subcaption: \begin{subfigure}[position]{width}.
void CmdSubfigureEnvironment(Conversion& q, int code);
// \subfloat[caption]{body} (subfig), \subfigure[caption]{body} (subfigure),
// \subcaptionbox{caption}[width]{body} (subcaption): the body, then
// "(a) caption".
enum SubfloatCode { kSubfloat = 1, kSubcaptionBox = 2 };
void CmdSubfloat(Conversion& q, int code);

// \centering, \raggedright, \raggedleft: the alignment letter ('c', 'l', 'r')
// of the paragraphs that follow in the current level.
void CmdAlignment(Conversion& q, int code);

// The placement after a float's \begin ([h], [htbp!]), dropped rather than
// printed; anything else stays in the input.
void SkipFloatPlacement(Conversion& q);

// A table float begins or ends (it opens no level of its own).
void OpenFloatOfTables(Conversion& q);
void CloseFloatOfTables(Conversion& q);

// The innermost float open, or null.
OpenFloat* InnermostFloat(Conversion& q);
// The letter of the next sub-figure of `f` ("a", "b", ...), and the label
// number it names (the figure's number and the letter: "3a").
std::string NextSubfigure(Conversion& q, OpenFloat& f);
