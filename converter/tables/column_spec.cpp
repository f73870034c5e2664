#include "tables/column_spec.h"

#include <cstdlib>

#include "conversion.h"
#include "core/dimensions.h"
#include "core/messages.h"
#include "core/text.h"
#include "document/class.h"

namespace {

constexpr int kUnmeasuredWidth = 2000;       // a p{} column whose width is not known here
constexpr size_t kExpandedSpecLimit = 1000;  // a *{n}{...} expands no further

// The text of the braced group that starts at spec[i] (after its braces),
// with i left after the group; an empty text where no group starts.
std::string TakeGroup(const std::string& spec, size_t& i) {
  while (i < spec.size() && (spec[i] == ' ' || spec[i] == '\n' || spec[i] == '\t')) ++i;
  if (i >= spec.size() || spec[i] != '{') return "";
  const size_t begin = ++i;
  for (int depth = 1; i < spec.size(); ++i) {
    if (spec[i] == '\\') {
      ++i;
      continue;
    }
    if (spec[i] == '{') ++depth;
    if (spec[i] == '}' && --depth == 0) return spec.substr(begin, i++ - begin);
  }
  return spec.substr(begin);
}

void SkipBracket(const std::string& spec, size_t& i) {
  if (i < spec.size() && spec[i] == '[') {
    const size_t close = spec.find(']', i);
    i = close == std::string::npos ? spec.size() : close + 1;
  }
}

// *{n}{cols} written out, recursively, up to the limit.  Groups are copied
// whole, so that a '*' inside one (\hspace*) stays where it is.
std::string ExpandRepeats(const std::string& spec) {
  std::string out;
  for (size_t i = 0; i < spec.size() && out.size() < kExpandedSpecLimit;) {
    const char c = spec[i];
    if (c == '*') {
      ++i;
      const int times = std::atoi(TakeGroup(spec, i).c_str());
      const std::string columns = ExpandRepeats(TakeGroup(spec, i));
      for (int n = 0; n < times && out.size() < kExpandedSpecLimit; ++n) out += columns;
    } else if (c == '{') {
      out += "{" + TakeGroup(spec, i) + "}";
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// Removes `word` (a command) from `text`; true when it stood there.
bool TakeCommand(std::string& text, const std::string& word) {
  bool found = false;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    const size_t end = at + word.size();
    if (end < text.size() && IsAsciiLetter(text[end])) {
      at = end;
      continue;
    }
    text.erase(at, word.size());
    found = true;
  }
  return found;
}

// Space between columns (\extracolsep{\fill}, \hspace{1em}, \quad) is
// what the cells' margins and widths stand for: it is no text of a cell.
std::string WithoutSpacing(std::string text) {
  static const char* const kWithArgument[] = {"\\extracolsep", "\\hspace*", "\\hspace", "\\hskip", "\\kern"};
  for (const char* word : kWithArgument) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
      size_t end = at + std::string(word).size();
      if (end < text.size() && text[end] == '{') TakeGroup(text, end);
      text.erase(at, end - at);
    }
  }
  for (const char* word : {"\\hfill", "\\hfil", "\\qquad", "\\quad", "\\fill"}) TakeCommand(text, word);
  const size_t b = text.find_first_not_of(" \t\n");
  return b == std::string::npos ? "" : text.substr(b);
}

// >{..}: the alignment commands say how the text lines up; the rest is
// converted at the start of every cell.
void ReadBefore(TableColumn& column, std::string text) {
  TakeCommand(text, "\\arraybackslash");
  if (TakeCommand(text, "\\centering") || TakeCommand(text, "\\Centering")) column.text_align = 'c';
  if (TakeCommand(text, "\\raggedright") || TakeCommand(text, "\\RaggedRight")) column.text_align = 'l';
  if (TakeCommand(text, "\\raggedleft") || TakeCommand(text, "\\RaggedLeft")) column.text_align = 'r';
  column.before = WithoutSpacing(text);
}

int Width(Conversion& q, const std::string& text) {
  const Length length = TableLength(q, text);
  if (length.how == Length::kMeasured) return length.twips;
  WarnKeptLength(q, length, "a p{} column", StrFormat("%d twips taken", kUnmeasuredWidth).c_str());
  return kUnmeasuredWidth;
}

class SpecReader {
 public:
  SpecReader(Conversion& q, const std::string& spec) : q_(q), spec_(ExpandRepeats(spec)) {}

  ColumnSpec Read() {
    while (i_ < spec_.size()) Step();
    result_.final_rule = rules_;
    if (!result_.columns.empty()) result_.columns.back().after += between_;
    return result_;
  }

 private:
  void Add(char align, int width) {
    TableColumn column;
    column.align = align;
    column.text_align = align == 'c' || align == 'r' ? align : 'l';
    column.width = width;
    column.rule_before = rules_;
    column.pad_left = pad_next_;
    if (!before_.empty() || before_given_) ReadBefore(column, before_);
    // Text between two columns ends the cell before it; before the first
    // column it starts the row's first cell.
    if (result_.columns.empty()) {
      result_.lead = between_;
    } else {
      result_.columns.back().after += between_;
    }
    between_.clear();
    result_.columns.push_back(column);
    rules_ = 0;
    pad_next_ = true;
    before_.clear();
    before_given_ = false;
  }

  void Step() {
    const char c = spec_[i_++];
    switch (c) {
      case 'l': case 'c': case 'r': Add(c, -1); return;
      case 'p': case 'm': case 'b': {
        const std::string width = TakeGroup(spec_, i_);
        Add(c, Width(q_, width));
        return;
      }
      case 'X': Add('X', -1); return;
      case 'L': case 'C': case 'R': case 'J': {  // tabulary: columns that share the width
        Add('X', -1);
        result_.columns.back().text_align = c == 'C' ? 'c' : c == 'R' ? 'r' : 'l';
        return;
      }
      case '|':
        rules_ = rules_ == 0 ? 1 : 2;
        return;
      case '@':
      case '!': {
        between_ += WithoutSpacing(TakeGroup(spec_, i_));
        if (c == '@') {
          if (!result_.columns.empty()) result_.columns.back().pad_right = false;
          pad_next_ = false;
        }
        return;
      }
      case '>':
        before_ += TakeGroup(spec_, i_);
        before_given_ = true;
        return;
      case '<': {
        const std::string text = WithoutSpacing(TakeGroup(spec_, i_));
        if (!result_.columns.empty()) result_.columns.back().after += text;
        return;
      }
      case '{':
        --i_;
        TakeGroup(spec_, i_);
        return;
      default:
        break;
    }
    if (IsAsciiLetter(c)) {
      // A column type of a package: its options and arguments are dropped.
      SkipBracket(spec_, i_);
      while (i_ < spec_.size() && spec_[i_] == '{') TakeGroup(spec_, i_);
      Add(c == 'S' ? 'c' : 'l', -1);
    }
    // Blanks and anything else: nothing.
  }

  Conversion& q_;
  std::string spec_;
  size_t i_ = 0;
  ColumnSpec result_;
  int rules_ = 0;
  bool pad_next_ = true;
  std::string before_;
  bool before_given_ = false;
  std::string between_;
};

}  // namespace

Length TableLength(Conversion& q, const std::string& text) {
  const int textwidth = q.cls.textwidth;
  q.cls.textwidth = RtfTextWidth(q);
  const Length length = TextLength(q, text);
  q.cls.textwidth = textwidth;
  return length;
}

ColumnSpec ReadColumnSpec(Conversion& q, const std::string& spec) { return SpecReader(q, spec).Read(); }
