/*
 * Sets equation numbers beside a display by means of RTF tab stops. The state lives in q.math: the
 * list of numbers, whether one serves all rows, and how many entries are used up.
 * SetDisplayNumbers must come before the paragraph start, which picks the layout, and
 * WriteNumbersLeft before ClearDisplayNumbers, which empties the list.
 */
#include "math/display_numbers.h"

#include <utility>

#include "conversion.h"
#include "core/text.h"
#include "math/native/rtf_math_writer.h"

namespace {

void WriteNumber(Conversion& q, const std::string& number) {
  std::string rtf;
  AppendRtfText(number, rtf);
  q.fRtf.put(rtf);
}

}  // namespace

void SetDisplayNumbers(Conversion& q, std::vector<std::string> numbers, bool one_number) {
  q.math.display_numbers = std::move(numbers);
  q.math.one_number = one_number;
  q.math.numbers_written = 0;
}

void ClearDisplayNumbers(Conversion& q) { SetDisplayNumbers(q, {}, false); }

// A list of nothing but empty strings counts as no numbers, so such a display is simply centred.
bool DisplayHasNumbers(const Conversion& q) {
  for (const std::string& number : q.math.display_numbers) {
    if (!number.empty()) return true;
  }
  return false;
}

void WriteDisplayParagraphStart(Conversion& q) {
  if (!DisplayHasNumbers(q)) {
    q.fRtf.put("\\pard \\qc ");
    return;
  }
  const int width = q.cls.textwidth;
  // A textwidth of 9000 gives a centre stop at 4500 and a right one at 9000.
  q.fRtf.put(StrFormat("\\pard\\tqc\\tx%d\\tqr\\tx%d\\tab ", width / 2, width));
}

void DisplayLineEnd(Conversion& q) {
  if (!DisplayHasNumbers(q)) {
    q.fRtf.put("\\par ");
    return;
  }
  MathState& m = q.math;
  if (!m.one_number && m.numbers_written < m.display_numbers.size()) {
    // An empty entry is used up too, which keeps entries and rows in step: with "(1)", "", "(2)"
    // the second row end writes no number.
    const std::string& number = m.display_numbers[m.numbers_written++];
    if (!number.empty()) {
      q.fRtf.put("\\tab ");
      WriteNumber(q, number);
    }
  }
  // The new paragraph inherits the tab stops, so one tab reaches the centre.
  q.fRtf.put("\\par \\tab ");
}

void WriteNumbersLeft(Conversion& q) {
  MathState& m = q.math;
  bool first = true;
  for (; m.numbers_written < m.display_numbers.size(); ++m.numbers_written) {
    const std::string& number = m.display_numbers[m.numbers_written];
    if (number.empty()) continue;
    // The first number follows the formula at the centre stop, one tab from the margin stop; a new
    // line starts at the left and needs two.
    q.fRtf.put(first ? "\\tab " : "\\line\\tab\\tab ");
    WriteNumber(q, number);
    first = false;
  }
}
