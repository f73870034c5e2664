#include "output_line.h"

#include <algorithm>

#include "reader.h"
#include "state.h"

namespace {

// The blank put after a command name goes when the next text cannot
// continue the name, as in "\bf{" or "\item[".  The letters before the blank
// are a name when an odd number of backslashes stands before them: in
// "\\b (" the backslash is a command of its own and "b" is text.
void DropBlankAfterName(OutputLine& o, char next) {
  std::string& line = o.chaine1;
  if (cat(next) == kLetter || line.empty() || line.back() != ' ') return;
  size_t i = line.size() - 1;
  const size_t end_of_letters = i;
  while (i > 0 && cat(line[i - 1]) == kLetter) --i;
  if (i == end_of_letters) return;
  size_t backslashes = 0;
  while (i > 0 && line[i - 1] == '\\') {
    --i;
    ++backslashes;
  }
  if (backslashes % 2 == 1) line.pop_back();
}

// A line longer than the width plus one is broken at its last blank at or
// before the width (positions 3 and up); the blank is dropped.  A line with
// no such blank grows until one of the writing rules ends it.
void BreakLine(Unfurl& u) {
  OutputLine& o = u.line;
  if (o.unbreakable) return;
  for (size_t p = std::min(o.chaine1.size(), OutputLine::lp); p >= 3; --p) {
    if (o.chaine1[p - 1] != ' ') continue;
    std::string kept = o.chaine1.substr(p);
    o.chaine1.resize(p - 1);
    o.trimmed = trimlen(o.chaine1);
    put_line(u);
    SetLine(u, kept);
    return;
  }
  o.unbreakable = true;
}

}  // namespace

void put_ch(Unfurl& u, std::string_view text) {
  OutputLine& o = u.line;
  if (text.empty()) return;
  DropBlankAfterName(o, text.front());
  o.chaine1.append(text);
  if (const size_t n = trimlen(text)) o.trimmed = o.chaine1.size() - text.size() + n;
  if (o.trimmed > OutputLine::lp + 1) BreakLine(u);
}

void put_line(Unfurl& u) {
  OutputLine& o = u.line;
  if (o.trimmed == 0) {
    // Held at 99, the start value: only whether it is below 2 matters.
    o.nblanc = std::min(o.nblanc + 1, 99);
    if (o.nblanc < 2) u.result.WriteLine("");
  } else {
    u.result.WriteLine(std::string_view(o.chaine1).substr(0, o.trimmed));
    o.nblanc = 0;
  }
  init_line(u);
}

void init_line(Unfurl& u) {
  u.line.chaine1.clear();
  u.line.trimmed = 0;
  u.line.unbreakable = false;
}

void SetLine(Unfurl& u, std::string_view text) {
  u.line.chaine1.assign(text);
  u.line.trimmed = trimlen(text);
  u.line.unbreakable = false;
}

bool HoldsText(const Unfurl& u) { return u.line.trimmed > 0; }

void StartLine(Unfurl& u) {
  if (HoldsText(u)) {
    put_line(u);
  } else {
    init_line(u);
  }
}
