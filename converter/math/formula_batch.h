// -j: every formula of a document rendered in one batch at the end of the
// run.  Each formula leaves a slot in the RTF where its picture goes; at the
// end one LaTeX document holds all of them, one page each, with the class
// line, package lines and frames that each formula's own document has.  One
// LaTeXing run typesets it and writes the depth of every in-line formula
// into one depth file, one PBMing run turns each page into a PBM bitmap of
// its own, and the pictures fill the slots when the RTF is written out.  A
// document with many formulas has several batches (PlanBatches), rendered
// side by side on the cores, each batch's pictures encoded while the others
// still render.  A batch page is cut to the rows around its formula, so that
// Ghostscript fills and writes a fraction of the page; the picture is the
// same.  A batch that fails draws a warning and its formulas are rendered
// one at a time, as without -j.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "state/math.h"

struct Conversion;

// At a formula's opening, under -j: whether it waits for the batch.  One
// that could change what later formulas look like, music, and one whose
// document head differs from the batch's are rendered on their own, at once.
// Without the batch commands in config.cfg a warning says so, once, and
// every formula is rendered on its own.
bool JoinsBatch(Conversion& q, const FormulaText& text);
// At the closing of a formula that waits: a slot for its picture in the RTF.
void QueueForBatch(Conversion& q, size_t index);
// At the end of the conversion: renders the formulas whose slots are still
// in the RTF (a rewind may have dropped some).
void RenderFormulaBatch(Conversion& q);

// How the formulas of a run are split: batches of `per_batch` formulas, up
// to `at_once` of them rendered side by side.  One batch for a few dozen
// formulas; more, one for each core up to kMostBatchesAtOnce, when each has
// enough formulas to pay for its own LaTeX and Ghostscript runs; never more
// than 200 formulas in one, whose page bitmaps must all fit in TMPDIR.
constexpr size_t kMostBatchesAtOnce = 8;
struct BatchPlan {
  size_t per_batch = 0;
  size_t at_once = 1;
};
BatchPlan PlanBatches(size_t formulas, size_t cores);
// The cores this process may run on.
size_t UsableCores();

// Removes the page bitmaps of a batch, <stem>-1.pbm, <stem>-2.pbm and on as
// far as they go, and those of `pages` wherever they are.
void RemoveBatchPages(const EquationNames& names, const std::vector<int>& pages);
