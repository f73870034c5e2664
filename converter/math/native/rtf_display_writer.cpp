#include "math/native/rtf_display_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "math/native/rtf_math_writer.h"

namespace {

// Room kept before the number for the last row of multline, whose formula
// ends at the right: about 2 cm.
constexpr int kNumberRoom = 1134;

// A cell that shows nothing (empty, or spaces alone) is no equation: an
// empty formula object would stand there.
bool IsEmptyCell(const MathNode& cell) { return !ShowsAnything(cell); }

void TabStop(const char* kind, int at, std::string& out) {
  out += kind;
  out += "\\tx";
  out += std::to_string(at);
}

void Number(const std::string& number, std::string& out) {
  if (number.empty()) return;
  out += "\\tab ";
  AppendRtfText(number, out);
}

// The cells of a row, one equation each, written side by side.
void Cells(const MathDisplayRow& row, size_t from, size_t to, std::string& out, RtfMathRoom& room) {
  for (size_t i = from; i < to && i < row.cells.size(); ++i) {
    if (!IsEmptyCell(row.cells[i])) WriteRtfMath(row.cells[i], false, out, room);
  }
}

// A row of one cell centred, or at its place in multline.
void CentredRow(const MathFormula& formula, size_t index, const std::string& number, bool any_number,
                int width, std::string& out, RtfMathRoom& room) {
  const MathDisplayRow& row = formula.rows[index];
  const bool multline = formula.layout == MathLayout::kMultline && formula.rows.size() > 1;
  const bool first = index == 0;
  const bool last = index + 1 == formula.rows.size();
  if (multline && first) {
    out += "\\pard\\ql";
    if (!number.empty()) TabStop("\\tqr", width, out);
    out += ' ';
  } else if (multline && last) {
    if (number.empty()) {
      out += "\\pard\\qr ";
    } else {
      out += "\\pard";
      TabStop("\\tqr", width - kNumberRoom, out);
      TabStop("\\tqr", width, out);
      out += "\\tab ";
    }
  } else if (!any_number) {
    out += "\\pard\\qc ";
  } else {
    out += "\\pard";
    TabStop("\\tqc", width / 2, out);
    TabStop("\\tqr", width, out);
    out += "\\tab ";
  }
  if (row.cells.size() == 1) {
    if (!IsEmptyCell(row.cells[0])) WriteRtfMath(row.cells[0], true, out, room);
  } else {
    Cells(row, 0, row.cells.size(), out, room);
  }
  Number(number, out);
}

// A row of cells aligned in pairs: each odd cell ends at a tab stop, the
// even one after it starts there.  eqnarray's three cells are one pair and
// a cell that follows the stop.
void AlignedRow(const MathFormula& formula, size_t index, size_t pairs, const std::string& number, int width,
                std::string& out, RtfMathRoom& room) {
  const MathDisplayRow& row = formula.rows[index];
  out += "\\pard";
  for (size_t k = 0; k < pairs; ++k) {
    TabStop("\\tqr", static_cast<int>(static_cast<long>(width) * (2 * k + 1) / (2 * pairs)), out);
  }
  TabStop("\\tqr", width, out);
  out += ' ';
  if (formula.layout == MathLayout::kEqnarray) {
    out += "\\tab ";
    Cells(row, 0, row.cells.size(), out, room);
  } else {
    for (size_t k = 0; k < pairs; ++k) {
      out += "\\tab ";
      Cells(row, 2 * k, 2 * k + 2, out, room);
    }
  }
  Number(number, out);
}

// \intertext: its text as a paragraph of the running text, at the left.
void TextLine(const MathDisplayRow& row, std::string& out, RtfMathRoom& room) {
  out += "\\pard\\ql ";
  for (const MathNode& run : row.cells[0].children) {
    if (run.kind != MathKind::kRun || !run.normal_text) {
      WriteRtfMath(run, false, out, room);  // a formula inside the text
      continue;
    }
    const char* style = run.variant == MathVariant::kBold ? "{\\b " : run.variant == MathVariant::kItalic ? "{\\i " : nullptr;
    if (style != nullptr) out += style;
    AppendRtfText(run.text, out);
    if (style != nullptr) out += '}';
  }
}

}  // namespace

size_t RowOfOneNumber(const MathFormula& formula) {
  if (formula.rows.empty()) return 0;
  if (formula.layout == MathLayout::kMultline) return formula.rows.size() - 1;
  return formula.rows.size() / 2;
}

void WriteRtfDisplay(const MathFormula& formula, const std::vector<std::string>& numbers, int text_width,
                     std::string& out) {
  RtfMathRoom room;
  WriteRtfDisplay(formula, numbers, text_width, out, room);
}

void WriteRtfDisplay(const MathFormula& formula, const std::vector<std::string>& numbers, int text_width,
                     std::string& out, RtfMathRoom& room) {
  const int width = std::max(text_width, 2 * kNumberRoom);
  bool any_number = false;
  size_t cells = 0;
  for (size_t i = 0; i < formula.rows.size(); ++i) {
    if (i < numbers.size() && !numbers[i].empty()) any_number = true;
    cells = std::max(cells, formula.rows[i].cells.size());
  }
  const bool aligned = formula.layout == MathLayout::kAligned || formula.layout == MathLayout::kEqnarray;
  const size_t pairs = formula.layout == MathLayout::kEqnarray ? 1 : (cells + 1) / 2;
  static const std::string kNone;
  for (size_t i = 0; i < formula.rows.size(); ++i) {
    if (i > 0) out += "\\par";
    const std::string& number = i < numbers.size() ? numbers[i] : kNone;
    if (formula.rows[i].text_between) {
      TextLine(formula.rows[i], out, room);
    } else if (aligned) {
      AlignedRow(formula, i, std::max<size_t>(pairs, 1), number, width, out, room);
    } else {
      CentredRow(formula, i, number, any_number, width, out, room);
    }
  }
}
