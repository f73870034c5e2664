/*
 * Keeps a text at its constructed length by refilling it with blanks, so the content ends wherever
 * the last non-blank character stands.
 */
#include "fixed_text.h"

#include <algorithm>

FixedText::FixedText(std::size_t length, std::string_view init)
    : chars(init.substr(0, std::min(length, init.size()))) {
  chars.resize(length, ' ');
}

std::size_t TrimmedLength(const FixedText& text) {
  const std::size_t last = text.chars.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

std::string Trimmed(const FixedText& text) { return text.chars.substr(0, TrimmedLength(text)); }

void Append(FixedText& a, std::string_view b) {
  const std::size_t start = TrimmedLength(a);
  const std::size_t room = a.chars.size() - start;
  const std::size_t fits = std::min(room, b.size());
  a.chars.replace(start, fits, b.substr(0, fits));
  // With length 5, "ab" plus "cdef" becomes "abcde", and the lost "f" sets `cut`. Later appends do
  // not clear it, so one check after a series is enough.
  if (b.substr(fits).find_first_not_of(' ') != std::string_view::npos) a.cut = true;
}

void Squeeze(FixedText& text) {
  const std::size_t length = text.chars.size();
  text.chars.erase(std::remove(text.chars.begin(), text.chars.end(), ' '), text.chars.end());
  text.chars.resize(length, ' ');
}
