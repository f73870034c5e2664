// Footnotes with automatic reference marks: a star in the title block, else
// the mark that the word processor numbers.
#pragma once

struct Conversion;

void CmdFootNote(Conversion& q, int code);
// \marginpar[left]{right} under target=modern: the note as a footnote (see
// document/boxes.h), its text the one LaTeX sets in the right margin.  The
// argument is read whole before it is converted, so that a note that is no
// braced group takes one character, as LaTeX takes it.
void CmdMarginNote(Conversion& q, int code);
