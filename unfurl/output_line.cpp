#include "output_line.h"

#include <algorithm>

#include "reader.h"
#include "state.h"

namespace {

// The result stops at the size limit of inputs, with what fits written.
void CheckWritten(Unfurl& u, bool written) {
  if (!written) FailResultTooLarge(u.con);
}

// The blank put after a command name goes when the next text cannot
// continue the name, as in "\bf{" or "\item[".  The letters before the blank
// are a name when an odd number of backslashes stands before them: in
// "\\b (" the backslash is a command of its own and "b" is text.
// Where the line has a written head, the letters and backslashes may go on
// into it: what the head ends with says how.
void DropBlankAfterName(OutputLine& o, char next) {
  std::string& line = o.chaine1;
  if (cat(next) == kLetter || line.empty() || line.back() != ' ') return;
  size_t i = line.size() - 1;
  const size_t end_of_letters = i;
  while (i > 0 && cat(line[i - 1]) == kLetter) --i;
  const bool letters_go_on = i == 0 && o.head.ends_in_letter;
  if (i == end_of_letters && !letters_go_on) return;
  if (letters_go_on) {
    if (o.head.odd_backslashes) line.pop_back();
    return;
  }
  size_t backslashes = 0;
  while (i > 0 && line[i - 1] == '\\') {
    --i;
    ++backslashes;
  }
  if (i == 0 && o.head.ends_in_backslash && o.head.odd_backslashes) ++backslashes;
  if (backslashes % 2 == 1) line.pop_back();
}

// What the head says after `written` more of the line went out.
void NoteWritten(WrittenHead& head, std::string_view written) {
  size_t i = written.size();
  const size_t end = i;
  while (i > 0 && cat(written[i - 1]) == kLetter) --i;
  if (i < end) {
    // Ends in letters: count the backslashes before them (into the old
    // head when the letters fill all that was written).
    if (i == 0) {
      if (!head.ends_in_letter) head.odd_backslashes = head.ends_in_backslash && head.odd_backslashes;
    } else {
      size_t backslashes = 0;
      while (i > 0 && written[i - 1] == '\\') --i, ++backslashes;
      if (i == 0 && head.ends_in_backslash && head.odd_backslashes) ++backslashes;
      head.odd_backslashes = backslashes % 2 == 1;
    }
    head.ends_in_letter = true;
    head.ends_in_backslash = false;
  } else {
    size_t backslashes = 0;
    while (i > 0 && written[i - 1] == '\\') --i, ++backslashes;
    if (i == 0 && head.ends_in_backslash && head.odd_backslashes) ++backslashes;
    head.ends_in_backslash = backslashes > 0;
    head.odd_backslashes = backslashes % 2 == 1;
    head.ends_in_letter = false;
  }
  head.any = true;
}

// An unbreakable line past kHeld bytes: everything up to its last
// non-blank byte but a small tail goes to the result, so that a word of any
// length is written as it comes and never held whole.  Trailing blanks stay
// held: they are dropped if the line ends there.
void WriteHeadOut(Unfurl& u) {
  OutputLine& o = u.line;
  if (!o.unbreakable || o.chaine1.size() <= OutputLine::kHeld) return;
  const size_t cut = std::min(o.trimmed, o.chaine1.size() - OutputLine::lp);
  if (cut == 0) return;
  const std::string_view written = std::string_view(o.chaine1).substr(0, cut);
  CheckWritten(u, u.result.WritePart(written));
  NoteWritten(o.head, written);
  o.chaine1.erase(0, cut);
  o.trimmed -= cut;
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
  // A long piece may hold more than one line's worth: each break is the one
  // that the piece's characters one at a time would have made.
  while (u.line.trimmed > OutputLine::lp + 1 && !u.line.unbreakable) BreakLine(u);
  WriteHeadOut(u);
}

void put_line(Unfurl& u) {
  OutputLine& o = u.line;
  if (o.trimmed == 0 && !o.head.any) {
    // Held at 99, the start value: only whether it is below 2 matters.
    o.nblanc = std::min(o.nblanc + 1, 99);
    if (o.nblanc < 2) CheckWritten(u, u.result.WriteLine(""));
  } else {
    CheckWritten(u, u.result.WriteLine(std::string_view(o.chaine1).substr(0, o.trimmed)));
    o.nblanc = 0;
  }
  init_line(u);
}

void init_line(Unfurl& u) {
  u.line.chaine1.clear();
  u.line.trimmed = 0;
  u.line.unbreakable = false;
  u.line.head = WrittenHead();
}

void SetLine(Unfurl& u, std::string_view text) {
  u.line.chaine1.assign(text);
  u.line.trimmed = trimlen(text);
  u.line.unbreakable = false;
}

bool HoldsText(const Unfurl& u) { return u.line.trimmed > 0 || u.line.head.any; }

bool LineUnwritten(const Unfurl& u) { return !u.line.chaine1.empty() || u.line.head.any; }

void StartLine(Unfurl& u) {
  if (HoldsText(u)) {
    put_line(u);
  } else {
    init_line(u);
  }
}
