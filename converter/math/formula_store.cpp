#include "math/formula_store.h"

#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"
#include "math/formula_batch.h"

namespace {

// One text for the four parts, each but the last preceded by its length, so
// that no two different formulas share a key whatever bytes their parts hold.
std::string FormulaKey(const FormulaText& text) {
  std::string key = StrFormat("%d:%zu:%zu:", text.code, text.head.size(), text.size.size());
  key.reserve(key.size() + text.head.size() + text.size.size() + text.source.size());
  key += text.head;
  key += text.size;
  key += text.source;
  return key;
}

}  // namespace

size_t FindFormula(const Conversion& q, const FormulaText& text) {
  const auto found = q.math.formula_index.find(FormulaKey(text));
  return found == q.math.formula_index.end() ? kNoFormula : found->second;
}

size_t AddFormula(Conversion& q, const FormulaText& text, int number, int32_t line) {
  const size_t index = q.math.formulas.size();
  RenderedFormula formula;
  formula.text = text;
  formula.number = number;
  formula.line = line;
  formula.file = q.latexname;
  q.math.formulas.push_back(std::move(formula));
  q.math.formula_index.emplace(FormulaKey(text), index);
  return index;
}

void WriteRepeatedFormula(Conversion& q, size_t index) {
  const RenderedFormula& formula = q.math.formulas[index];
  Trace(q, "\nFormula %d is formula %d again: rendered once", q.math.EqNumber, formula.number);
  if (formula.rendered) {
    q.fRtf.put(formula.picture);
  } else {
    QueueForBatch(q, index);
  }
}
