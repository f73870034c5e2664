#include "core/dimensions.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/current_input.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

// The product is formed in extended precision from the single-precision size
// and the double constants, left to right, so that values such as 1 cm
// (569.05...) or 0.5 in (722.7) truncate to the same twips on every build.
bool ConvertUnit(float size, const std::string& unit, long double& twips) {
  const long double s = size;
  if (unit == "pt") twips = s * 20;
  else if (unit == "pc") twips = s * 240;
  else if (unit == "in") twips = s * 1445.4;
  else if (unit == "bp") twips = s * 1445.4 / 72;
  else if (unit == "cm") twips = s * 1445.4 / 2.54;
  else if (unit == "mm") twips = s * 1445.4 / 25.4;
  else if (unit == "dd") twips = s * 24760 / 1157;
  else if (unit == "cc") twips = s * 24760 * 12 / 1157;
  else if (unit == "sp") twips = s * 20 / 65536;
  else return false;
  return true;
}

// Truncates towards zero; a value beyond the range of int (a huge number in
// the input) is held at the nearest end instead of overflowing.
int TruncateToInt(long double twips) {
  if (std::isnan(twips)) return 0;
  if (twips >= static_cast<long double>(INT_MAX)) return INT_MAX;
  if (twips <= static_cast<long double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(twips);
}

void AppendDigits(CoreState& q, std::string& number, int& c) {
  while (IsAsciiDigit(c)) {
    number += static_cast<char>(c);
    c = ReadCounted(q);
  }
}

}  // namespace

int DimenToTwips(CoreState& q, float size, const std::string& unit) {
  if (q.Debug) Trace(q, StrFormat("\n>DimenToTwips %f, %s", static_cast<double>(size), unit.c_str()));
  long double twips = 0;
  if (!ConvertUnit(size, unit, twips)) {
    error(q, StrFormat("Illegal dimension unit %s at line %d", unit.c_str(),
                       static_cast<int>(q.linenumber)));
  }
  const int result = TruncateToInt(twips);
  if (q.Debug) Trace(q, StrFormat("\n<DimenToTwips %d", result));
  return result;
}

bool ReadDimension(CoreState& q, float& size, std::string& unit) {
  unit.clear();
  int c = ReadCounted(q);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') c = ReadCounted(q);

  // The number: an optional sign, digits with an optional decimal point, and
  // an exponent only when digits follow the 'e' (so "2ex" reads 2 and "ex").
  std::string number;
  if (c == '+' || c == '-') {
    number += static_cast<char>(c);
    c = ReadCounted(q);
  }
  const size_t digits_before = number.size();
  AppendDigits(q, number, c);
  if (c == '.') {
    number += '.';
    c = ReadCounted(q);
    AppendDigits(q, number, c);
  }
  const bool has_digits = number.find_first_of("0123456789", digits_before) != std::string::npos;
  if (!has_digits) {
    if (c != kEnd) {
      if (c == '\n') --q.linenumber;
      q.fTex.unget();
    }
    return false;
  }
  if (c == 'e' || c == 'E') {
    const std::string& text = q.fTex.text();
    size_t p = q.fTex.position();  // just after the 'e'
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (p < text.size() && IsAsciiDigit(static_cast<unsigned char>(text[p]))) {
      number += 'e';
      c = ReadCounted(q);
      if (c == '+' || c == '-') {
        number += static_cast<char>(c);
        c = ReadCounted(q);
      }
      AppendDigits(q, number, c);
    }
  }
  size = std::strtof(number.c_str(), nullptr);

  // The unit: the byte that ended the number and the one after it, whatever
  // they are.
  if (c != kEnd) {
    unit += static_cast<char>(c);
    c = ReadCounted(q);
    if (c != kEnd) unit += static_cast<char>(c);
  }
  return true;
}

int TextDimensionToTwips(CoreState& q, const std::string& text) {
  float size = 0;
  std::string unit;
  {
    ScopedInput held(q, text);
    ReadDimension(q, size, unit);
  }
  return DimenToTwips(q, size, unit);
}
