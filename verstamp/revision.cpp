#include "revision.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fixed_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits from `s` at `i`; returns how many there were.
std::size_t SkipDigits(const std::string& s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i - start;
}

// Reads an exponent at `i` ("E+2", "d-1", "+2", "-1"), saturated to a range
// that no single-precision number needs more than.  Returns false when the
// text at `i` is not an exponent.
bool ReadExponent(const std::string& s, std::size_t& i, long& exponent) {
  const char c = s[i];
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size()) return false;
  long value = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) value = std::min(value * 10 + (s[i] - '0'), 9999L);
  exponent = negative ? -value : value;
  return i == s.size();
}

}  // namespace

std::optional<float> ReadRevision(std::string_view text) {
  std::string s;
  for (char c : text.substr(0, 8)) {
    if (c != ' ') s += c;
  }
  if (s.empty()) return 0.0f;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  std::size_t digits = SkipDigits(s, i);
  const bool has_point = i < s.size() && s[i] == '.';
  if (has_point) {
    ++i;
    digits += SkipDigits(s, i);
  }
  if (digits == 0) return std::nullopt;
  const std::string mantissa = s.substr(0, i);
  long exponent = 0;
  if (i < s.size() && !ReadExponent(s, i, exponent)) return std::nullopt;
  if (!has_point) exponent -= 6;
  const std::string number = mantissa + "e" + std::to_string(exponent);
  return std::strtof(number.c_str(), nullptr);
}

std::optional<std::string> FormatRevision(float revision) {
  if (!std::isfinite(revision)) return std::nullopt;
  char field[64];
  const int length = std::snprintf(field, sizeof field, "%8.2f", static_cast<double>(revision));
  if (length < 0 || length > 8) return std::nullopt;
  FixedText work(120, field);
  Squeeze(work);
  return Trimmed(work);
}
