// Formulas, pictures and music typeset by LaTeX and embedded as pictures.
#pragma once
#include <string>

struct Conversion;

void CmdFigure(Conversion& q, int code);
