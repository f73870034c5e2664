// The math reader and writer alone, for checking formulas by the hundred
// in LibreOffice (scripts/math-check.py): reads records from standard input,
// each a line "@@ KIND" and the formula's source on the lines after it, and
// writes one RTF document with a paragraph per formula, which begins with
// the marker "[F<n>]".  KIND is inline, display or an environment name
// (equation, align*, eqnarray ...).  A formula the reader refuses is the
// marker, "NOT READ:" and the problem; one of spaces alone, the marker and
// "SPACES".  Rows are numbered "(n.k)".
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "math/native/math_reader.h"
#include "math/native/rtf_display_writer.h"
#include "math/native/rtf_math_writer.h"

namespace {

struct Record {
  std::string kind;
  std::string source;
};

MathLayout LayoutOf(const std::string& kind) {
  std::string bare = kind;
  if (!bare.empty() && bare.back() == '*') bare.pop_back();
  if (bare == "inline" || bare == "math") return MathLayout::kInline;
  if (bare == "align" || bare == "flalign" || bare == "alignat") return MathLayout::kAligned;
  if (bare == "eqnarray") return MathLayout::kEqnarray;
  if (bare == "gather") return MathLayout::kGathered;
  if (bare == "multline") return MathLayout::kMultline;
  return MathLayout::kDisplay;
}

bool Numbered(const std::string& kind) {
  return kind == "equation" || kind == "align" || kind == "gather" || kind == "eqnarray" ||
         kind == "multline" || kind == "flalign" || kind == "alignat";
}

}  // namespace

int main() {
  std::vector<Record> records;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("@@ ", 0) == 0) {
      records.push_back({line.substr(3), ""});
    } else if (!records.empty()) {
      if (!records.back().source.empty()) records.back().source += '\n';
      records.back().source += line;
    }
  }
  std::string out =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\froman Cambria Math;}}\n"
      "{\\*\\mmathPr\\mmathFont1}\n";
  for (size_t n = 0; n < records.size(); ++n) {
    const Record& record = records[n];
    const std::string marker = "[F" + std::to_string(n + 1) + "] ";
    const MathLayout layout = LayoutOf(record.kind);
    const MathReadResult result = ReadMath(record.source, layout);
    if (!result.ok) {
      out += "\\pard ";
      AppendRtfText(marker + "NOT READ: " + result.problem, out);
      out += "\\par\n";
      continue;
    }
    if (layout == MathLayout::kInline && !ShowsAnything(result.formula.rows[0].cells[0])) {
      out += "\\pard ";
      AppendRtfText(marker + "SPACES", out);  // as the converter writes them: no equation
      out += "\\par\n";
      continue;
    }
    if (layout == MathLayout::kInline) {
      out += "\\pard ";
      AppendRtfText(marker, out);
      WriteRtfMath(result.formula.rows[0].cells[0], false, out);
      out += "\\par\n";
      continue;
    }
    std::vector<std::string> numbers(result.formula.rows.size());
    if (Numbered(record.kind)) {
      const bool one = record.kind == "equation" || record.kind == "multline";
      for (size_t k = 0; k < numbers.size(); ++k) {
        if (one && k != RowOfOneNumber(result.formula)) continue;
        if (result.formula.rows[k].text_between) continue;
        if (result.formula.rows[one ? 0 : k].numbered || !result.formula.rows[k].tag.empty()) {
          numbers[k] = "(" + std::to_string(n + 1) + "." + std::to_string(k + 1) + ")";
        }
      }
    }
    out += "\\pard ";
    AppendRtfText(marker, out);
    out += "\\par\n";
    WriteRtfDisplay(result.formula, numbers, 9360, out);
    out += "\\par\n";
  }
  out += "}\n";
  std::cout << out;
  return 0;
}
