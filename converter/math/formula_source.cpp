#include "math/formula_source.h"

#include <vector>

#include "core/state.h"
#include "core/utf8.h"

namespace {

// The environments of a source, each name checked against its \end; deeper
// than a formula has them counts as broken.
class EnvironmentStack {
 public:
  // At text[i], a backslash: a \begin or \end read and checked, `i` moved
  // to its closing brace; false when it breaks the pairing.
  bool Take(std::string_view text, size_t& i, bool& broken) {
    const std::string_view rest = text.substr(i + 1);
    const bool begin = rest.compare(0, 6, "begin{") == 0;
    const bool end = !begin && rest.compare(0, 4, "end{") == 0;
    if (!begin && !end) return false;
    const size_t open = i + 1 + (begin ? 5 : 3);
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      broken = true;
      i = text.size();
      return true;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (begin) {
      if (depth_ == kDepth) {
        broken = true;
      } else {
        names_[depth_++] = name;
      }
    } else if (depth_ == 0 || names_[depth_ - 1] != name) {
      broken = true;
    } else {
      --depth_;
    }
    i = close;
    return true;
  }
  bool empty() const { return depth_ == 0; }

 private:
  static constexpr size_t kDepth = 32;
  std::string_view names_[kDepth];
  size_t depth_ = 0;
};

}  // namespace

// The bytes that the look ahead has to look at: everything else (letters,
// digits, most punctuation) only ends an empty line.
struct SpecialBytes {
  bool is[256] = {};
  constexpr SpecialBytes() {
    for (int c = 0x80; c < 256; ++c) is[c] = true;
    for (char c : "{}\\%\n \t\r") is[static_cast<unsigned char>(c)] = true;
  }
};
constexpr SpecialBytes kSpecial;

FormulaSpan FindFormulaSource(std::string_view text, size_t from, std::string_view marker) {
  FormulaSpan span;
  if (marker.empty()) return span;
  bool line_empty = false;  // only blanks since the last line end
  int depth = 0;
  bool broken = false;
  EnvironmentStack environments;
  const unsigned char first = static_cast<unsigned char>(marker[0]);
  for (size_t i = from; i < text.size(); ++i) {
    // Ordinary bytes, a stretch at a time.
    const size_t start = i;
    while (i < text.size() && !kSpecial.is[static_cast<unsigned char>(text[i])] &&
           static_cast<unsigned char>(text[i]) != first) {
      ++i;
    }
    if (i > start) line_empty = false;
    if (i >= text.size()) break;
    const char c = text[i];
    if (c == marker[0] && text.compare(i, marker.size(), marker) == 0) {
      span.end = i;
      span.self_contained = !broken && depth == 0 && environments.empty();
      return span;
    }
    if (static_cast<unsigned char>(c) >= 0x80) span.eight_bit = true;
    if (c == '\n') {
      if (line_empty) return span;
      line_empty = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') continue;
    line_empty = false;
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) broken = true;
    } else if (c == '\\') {
      // An escaped character, \$ and \\ among them, ends nothing.
      if (!environments.Take(text, i, broken)) ++i;
    } else if (c == '%') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    }
  }
  return span;
}

size_t FindFormulaEnd(std::string_view text, size_t from, std::string_view marker) {
  return FindFormulaSource(text, from, marker).end;
}

bool SourceIsSelfContained(std::string_view source) {
  // The source followed by a marker that cannot stand in it: a line end
  // (which ends a comment at the end) and a zero byte.
  std::string text(source);
  text.append("\n\0", 2);
  const FormulaSpan span = FindFormulaSource(text, 0, std::string_view("\n\0", 2));
  return span.end == source.size() && span.self_contained;
}

bool SourceAsUtf8(const CoreState& q, std::string_view source, bool eight_bit, std::string& utf8,
                  std::string_view& text) {
  if (!eight_bit) {
    text = source;
    return true;
  }
  if (!SourceAsUtf8(q, source, utf8)) return false;
  text = utf8;
  return true;
}

bool SourceAsUtf8(const CoreState& q, std::string_view source, std::string& utf8) {
  // The scanner's order: code page 850 and ISO 8859-1 win over UTF-8.
  if (!HasEightBitBytes(source) || (q.InputUTF8 && !q.Code850 && !q.CodeISO)) {
    utf8.assign(source);
    return true;
  }
  // ISO 8859-1 by -C or by the guess of encoding=auto: each byte is its code point.
  if (q.Code850 || !(q.CodeISO || q.InputLatin1)) return false;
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
  const size_t from = q.fTex.position();
  if (end <= from) return;
  const std::string& text = q.fTex.text();
  for (size_t i = from; i < end && i < text.size(); ++i) {
    if (text[i] == '\n') ++q.linenumber;
  }
  q.fTex.skip_to(end);
}

int32_t LineInSource(std::string_view source, size_t at, int32_t first_line) {
  int32_t line = first_line;
  for (size_t i = 0; i < at && i < source.size(); ++i) {
    if (source[i] == '\n') ++line;
  }
  return line;
}
