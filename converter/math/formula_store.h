// The distinct formulas of a run.  Two formulas of the same kind with the
// same source, the same size and the same document head make the same
// document (but for its file names) and so the same picture: the second one
// is not rendered again, its picture is the first one's.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/math.h"

struct Conversion;

constexpr size_t kNoFormula = static_cast<size_t>(-1);

// Where a formula with this text stands among those met so far; kNoFormula
// for one not met yet.
size_t FindFormula(const Conversion& q, const FormulaText& text);
// Keeps a new formula, not rendered yet, first met as formula `number` and
// closed on input line `line`; returns where it stands.
size_t AddFormula(Conversion& q, const FormulaText& text, int number, int32_t line);
// The closing of a formula that repeats the one at `index`: its picture, or
// a slot for it when it waits for the batch.
void WriteRepeatedFormula(Conversion& q, size_t index);
