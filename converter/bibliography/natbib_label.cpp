/*
 * Splits a \bibitem label into author, year and long author list by one scan for parentheses
 * outside braces. Labels of another form come back with author_year false, which the caller takes
 * as a label to show.
 */
#include "bibliography/natbib_label.h"
#include "core/text.h"

namespace {

// Whether the braces at the ends of `text` enclose all of it.
bool WhollyBraced(const std::string& text) {
  // The first brace has to be closed by the last one: "{A}{B}" fails, as the depth is back at 0
  // after A. Escaped braces do not count.
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0 && i + 1 < text.size()) return false;
  }
  return true;
}

// Takes off one pair of braces at most, and the blanks inside and outside it.
std::string Unbraced(const std::string& text) {
  const std::string trimmed = TrimmedBlanks(text);
  return WhollyBraced(trimmed) ? TrimmedBlanks(trimmed.substr(1, trimmed.size() - 2)) : trimmed;
}

}  // namespace

NatbibLabel ParseNatbibLabel(const std::string& label) {
  NatbibLabel result;
  const std::string text = Unbraced(label);
  int depth = 0;
  size_t open = std::string::npos, close = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') --depth;
    // Braces hide their parentheses: "{Smith (ed.)}(2001)" gives author "Smith (ed.)" and year
    // "2001".
    if (depth != 0) continue;
    if (c == '(' && open == std::string::npos) open = i;
    if (c == ')' && open != std::string::npos) {
      close = i;
      break;
    }
  }
  if (open == std::string::npos || close == std::string::npos) return result;
  result.author = Unbraced(text.substr(0, open));
  result.year = TrimmedBlanks(text.substr(open + 1, close - open - 1));
  const std::string rest = Unbraced(text.substr(close + 1));
  result.long_author = rest.empty() ? result.author : rest;
  // A label such as "(1984)" has no author and does not count as author-year.
  result.author_year = !result.author.empty();
  return result;
}
