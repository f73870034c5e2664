#include "math/formula_source.h"

#include <vector>

#include "core/state.h"
#include "core/utf8.h"

size_t FindFormulaEnd(std::string_view text, size_t from, std::string_view marker) {
  if (marker.empty()) return std::string_view::npos;
  bool line_empty = false;  // only blanks since the last line end
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (text.compare(i, marker.size(), marker) == 0) return i;
    if (c == '\n') {
      if (line_empty) return std::string_view::npos;
      line_empty = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') continue;
    line_empty = false;
    if (c == '\\') {
      ++i;  // an escaped character, \$ and \\ among them, ends nothing
    } else if (c == '%') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    }
  }
  return std::string_view::npos;
}

bool SourceIsSelfContained(std::string_view source) {
  int depth = 0;
  std::vector<std::string_view> environments;
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '%') {
      while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return false;
    } else if (c == '\\') {
      const std::string_view rest = source.substr(i + 1);
      const bool begin = rest.compare(0, 6, "begin{") == 0;
      const bool end = rest.compare(0, 4, "end{") == 0;
      if (!begin && !end) {
        ++i;  // an escaped character counts for nothing
        continue;
      }
      const size_t open = i + 1 + (begin ? 5 : 3);
      const size_t close = source.find('}', open);
      if (close == std::string_view::npos) return false;
      const std::string_view name = source.substr(open + 1, close - open - 1);
      if (begin) {
        environments.push_back(name);
      } else if (environments.empty() || environments.back() != name) {
        return false;
      } else {
        environments.pop_back();
      }
      i = close;
    }
  }
  return depth == 0 && environments.empty();
}

bool SourceAsUtf8(const CoreState& q, std::string_view source, std::string& utf8) {
  // The scanner's order: code page 850 and ISO 8859-1 win over UTF-8.
  if (!HasEightBitBytes(source) || (q.InputUTF8 && !q.Code850 && !q.CodeISO)) {
    utf8.assign(source);
    return true;
  }
  if (!q.CodeISO || q.Code850) return false;
  utf8.clear();
  utf8.reserve(source.size() + source.size() / 8);
  for (unsigned char c : source) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

void SkipInputTo(CoreState& q, size_t end) {
  while (q.fTex.position() < end && !q.fTex.at_end()) {
    if (q.fTex.get() == '\n') ++q.linenumber;
  }
}

int32_t LineInSource(std::string_view source, size_t at, int32_t first_line) {
  int32_t line = first_line;
  for (size_t i = 0; i < at && i < source.size(); ++i) {
    if (source[i] == '\n') ++line;
  }
  return line;
}
