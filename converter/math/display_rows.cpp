#include "math/display_rows.h"

#include "core/text.h"
#include "math/native/math_symbols.h"

namespace {

// The braced argument at `i` (after the command name and blanks), its braces
// nesting; `i` moves past it.  Empty when no brace follows.
std::string BracedArgument(std::string_view body, size_t& i) {
  while (i < body.size() && body[i] == ' ') ++i;
  if (i >= body.size() || body[i] != '{') return "";
  int depth = 0;
  const size_t start = i + 1;
  for (; i < body.size(); ++i) {
    if (body[i] == '{') ++depth;
    if (body[i] == '}' && --depth == 0) return std::string(body.substr(start, i++ - start));
  }
  return std::string(body.substr(start));
}

// The control word whose name starts at `i`; `i` moves past it.
std::string_view ControlWord(std::string_view body, size_t& i) {
  const size_t start = i;
  while (i < body.size() && IsAsciiLetter(body[i])) ++i;
  return body.substr(start, i - start);
}

// What a \tag shows of its text: its formulas' symbols as their characters
// (\tag{$\star$} shows a star, \tag{$\dagger$} a dagger), the marks of TeX
// (dollars, braces, script marks) gone, everything else as it stands.
std::string TagText(std::string_view tag) {
  std::string out;
  out.reserve(tag.size());
  size_t i = 0;
  while (i < tag.size()) {
    const char c = tag[i++];
    if (c == '$' || c == '{' || c == '}' || c == '^' || c == '_') continue;
    if (c == '~') {
      out += ' ';
      continue;
    }
    if (c != '\\' || i >= tag.size()) {
      out += c;
      continue;
    }
    if (!IsAsciiLetter(tag[i])) {
      // \, \; and kin are spaces; \{ \$ \# ... their character.
      const char symbol = tag[i++];
      out += std::string_view(",;:! ").find(symbol) == std::string_view::npos ? symbol : ' ';
      continue;
    }
    const size_t start = i - 1;
    const std::string_view word = ControlWord(tag, i);
    const MathEntry* entry = FindMathEntry(word);
    if (entry != nullptr && entry->symbol != nullptr) {
      out += entry->symbol->text;
    } else if (entry != nullptr && entry->function != nullptr) {
      out += entry->function->text;
    } else {
      out.append(tag.substr(start, i - start));  // shown as written, not lost
    }
    while (i < tag.size() && tag[i] == ' ') ++i;
  }
  return out;
}

}  // namespace

std::string WithoutLabels(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  size_t i = 0;
  while (i < source.size()) {
    const char c = source[i++];
    if (c != '\\' || i >= source.size()) {
      out += c;
      continue;
    }
    if (!IsAsciiLetter(source[i])) {
      out += c;
      out += source[i++];  // a control symbol, \\ among them, stays whole
      continue;
    }
    const size_t start = i - 1;
    const std::string_view word = ControlWord(source, i);
    if (word == "label") {
      BracedArgument(source, i);
    } else {
      out.append(source.substr(start, i - start));
    }
  }
  return out;
}

std::vector<DisplayRow> ScanDisplayRows(std::string_view body) {
  std::vector<DisplayRow> rows(1);
  int depth = 0;
  size_t i = 0;
  bool row_begun = false;  // the row being scanned holds more than blanks
  while (i < body.size()) {
    const char c = body[i++];
    const bool begun = row_begun;
    if (c != ' ' && c != '\t' && c != '\n' && c != '%') row_begun = true;
    if (c == '%') {
      while (i < body.size() && body[i] != '\n') ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth > 0) --depth;
    } else if (c == '\\' && i < body.size()) {
      if (!IsAsciiLetter(body[i])) {
        // A control symbol; \\ outside braces ends the row.
        if (body[i++] == '\\' && depth == 0) {
          rows.emplace_back();
          row_begun = false;
        }
        continue;
      }
      const std::string_view word = ControlWord(body, i);
      // A line of text between rows, which amsmath lets follow a row that no
      // \\ ended: that row ends there.
      if (word == "intertext" && depth == 0) {
        if (begun) rows.emplace_back();
        BracedArgument(body, i);
        row_begun = false;
        continue;
      }
      DisplayRow& row = rows.back();
      if (word == "nonumber" || word == "notag") {
        row.numbered = false;
      } else if (word == "label") {
        row.labels.push_back(BracedArgument(body, i));
      } else if (word == "tag") {
        row.tag_star = i < body.size() && body[i] == '*';
        if (row.tag_star) ++i;
        row.tag = TagText(BracedArgument(body, i));
      }
    }
  }
  // A \\ at the very end opens no row of its own, as in LaTeX.
  if (rows.size() > 1 && rows.back().labels.empty() && rows.back().tag.empty()) {
    const std::string_view rest = body.substr(body.rfind('\\') + 1);
    if (rest.find_first_not_of(" \t\n") == std::string_view::npos) rows.pop_back();
  }
  return rows;
}
