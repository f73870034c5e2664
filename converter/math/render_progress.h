// The progress of rendering formulas, for a person watching a terminal:
// "formulas: 120/300" on standard error, drawn again in place as the count
// grows.  Shown only under config.cfg's progress=yes when standard error is
// a terminal (ShowProgress), so a log file or a pipe gets none of it.
#pragma once
#include <cstddef>

struct Conversion;

// `done` of `total` formulas rendered; a total of 0 is not known yet (the
// formulas rendered one at a time while the input is read).
void ShowRenderProgress(Conversion& q, size_t done, size_t total);
// One more formula rendered one at a time.
void CountRenderedFormula(Conversion& q);
// Ends the progress line, so that what follows on the terminal starts a line
// of its own.
void EndRenderProgress(Conversion& q);
