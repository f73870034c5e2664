/*
 * Turns a citation, its notes and the entries it names into pieces of RTF text, the linked ones
 * carrying the number of their entry. CitationText is the way in: it answers "[?]" when no key is
 * known, and otherwise lets Numeric or AuthorYear choose the form by the citation's code. Both
 * append through Add to one vector, so the order of the calls is the order of the text. Capitals
 * come last, on the finished pieces. Nothing is kept between calls.
 */
#include "bibliography/citation_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// The dash of a range of numbers, as "--" is written.
constexpr const char* kRangeDash = "\\endash ";

// Plain text is joined to a plain piece before it, so "[" and "see " end up as one piece "[see ".
// A linked piece stays by itself, even beside another linked one. Empty text adds no piece.
void Add(std::vector<CitePiece>& pieces, const std::string& rtf, int link = 0) {
  if (rtf.empty()) return;
  if (link == 0 && !pieces.empty() && pieces.back().link == 0) {
    pieces.back().rtf += rtf;
    return;
  }
  pieces.push_back(CitePiece{rtf, link});
}

// Zero is the number an unknown entry is given, so it shows as "?".
std::string NumberText(int n) { return n > 0 ? std::to_string(n) : "?"; }

// The numbers, with their runs, separated by ", ".  An entry with a label
// of its own shows the label, and then nothing is sorted or joined.
void AddNumbers(std::vector<CitePiece>& pieces, const std::vector<CitedEntry>& entries, const CitationStyle& style) {
  // One known entry with a label switches the whole citation to this form: labels Knu84 and none,
  // with numbers 1 and 2, show "Knu84, 2".
  bool labelled = false;
  for (const CitedEntry& e : entries) labelled = labelled || (e.known && !e.label.empty());
  if (labelled) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) Add(pieces, ", ");
      const CitedEntry& e = entries[i];
      Add(pieces, !e.known ? "?" : e.label.empty() ? NumberText(e.number) : e.label, e.known ? e.number : 0);
    }
    return;
  }
  // An unknown key goes in as 0, which NumberText shows as "?" and Add takes as no link, so the
  // number can serve as text and link target alike.
  std::vector<int> numbers;
  for (const CitedEntry& e : entries) numbers.push_back(e.known ? e.number : 0);
  bool first = true;
  for (const auto& [from, to] : NumberRuns(numbers, style.sort, style.compress)) {
    if (!first) Add(pieces, ", ");
    first = false;
    Add(pieces, NumberText(from), from);
    // The two ends of a joined run are links, while the entries between them have neither text nor
    // link: 1 to 3 links 1 and 3, and 2 is not reachable from here.
    if (to != from) {
      Add(pieces, kRangeDash);
      Add(pieces, NumberText(to), to);
    }
  }
}

// [before numbers, after], or the numbers raised (super).
void AddBracketedNumbers(std::vector<CitePiece>& pieces, const Citation& c, const std::vector<CitedEntry>& entries,
                         const CitationStyle& style) {
  // A note before or after the numbers brings the brackets back, even with super. The raised group
  // is opened in one piece and closed in a later one, so the pieces have to be written out
  // complete and in order.
  if (style.super && c.before.empty() && c.after.empty()) {
    Add(pieces, "{\\super ");
    AddNumbers(pieces, entries, style);
    Add(pieces, "}");
    return;
  }
  Add(pieces, "[");
  if (!c.before.empty()) Add(pieces, c.before + " ");
  AddNumbers(pieces, entries, style);
  if (!c.after.empty()) Add(pieces, ", " + c.after);
  Add(pieces, "]");
}

// The result refers into `e`, which must outlive it. A starred citation falls back on the short
// author where the entry has no long list.
const std::string& AuthorOf(const Citation& c, const CitedEntry& e) {
  return c.starred && !e.long_author.empty() ? e.long_author : e.author;
}

// What stands for an entry's author where none is known.
std::string AuthorText(const Citation& c, const CitedEntry& e) {
  return e.known && !AuthorOf(c, e).empty() ? AuthorOf(c, e) : "?";
}

std::string YearText(const CitedEntry& e) { return e.known && !e.year.empty() ? e.year : "?"; }

// Groups of consecutive entries by one author: natbib writes their years
// together (Knuth, 1984, 1986).
std::vector<std::vector<const CitedEntry*>> ByAuthor(const Citation& c, const std::vector<CitedEntry>& entries) {
  // The groups point into `entries`, which must stay alive and unchanged while they are used. Only
  // neighbours are joined: Knuth, Lamport, Knuth makes three groups, as the order of the keys is
  // kept.
  std::vector<std::vector<const CitedEntry*>> groups;
  for (const CitedEntry& e : entries) {
    // An unknown entry is a group by itself, whichever side it stands on, so that every missing
    // key shows its own "?".
    if (!groups.empty() && e.known && groups.back().front()->known &&
        AuthorOf(c, *groups.back().front()) == AuthorOf(c, e)) {
      groups.back().push_back(&e);
    } else {
      groups.push_back({&e});
    }
  }
  return groups;
}

// The years of a group, each linked to its entry.
void AddYears(std::vector<CitePiece>& pieces, const std::vector<const CitedEntry*>& group) {
  for (size_t i = 0; i < group.size(); ++i) {
    if (i > 0) Add(pieces, ", ");
    Add(pieces, YearText(*group[i]), group[i]->known ? group[i]->number : 0);
  }
}

// Both notes go inside the parentheses of the last group: "see" and "p. 5" on Knuth 1984 and
// Lamport 1994 give "Knuth (1984); Lamport (see 1994, p. 5)".
void AuthorYearTextual(std::vector<CitePiece>& pieces, const Citation& c, const std::vector<CitedEntry>& entries) {
  const auto groups = ByAuthor(c, entries);
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    if (g > 0) Add(pieces, "; ");
    const CitedEntry& first = *group.front();
    Add(pieces, AuthorText(c, first), first.known ? first.number : 0);
    Add(pieces, " (");
    if (g + 1 == groups.size() && !c.before.empty()) Add(pieces, c.before + " ");
    AddYears(pieces, group);
    if (g + 1 == groups.size() && !c.after.empty()) Add(pieces, ", " + c.after);
    Add(pieces, ")");
  }
}

// Author, Year; ... with `separator` between author and year.
void AuthorYearList(std::vector<CitePiece>& pieces, const Citation& c, const std::vector<CitedEntry>& entries,
                    const char* separator) {
  const auto groups = ByAuthor(c, entries);
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) Add(pieces, "; ");
    const CitedEntry& first = *groups[g].front();
    Add(pieces, AuthorText(c, first), first.known ? first.number : 0);
    Add(pieces, separator);
    AddYears(pieces, groups[g]);
  }
}

// The inner pieces are added again one by one, so that plain text at their edges merges with the
// notes and the links survive.
void WithNotes(std::vector<CitePiece>& pieces, const Citation& c, bool parentheses,
               const std::vector<CitePiece>& inner) {
  if (parentheses) Add(pieces, "(");
  if (!c.before.empty()) Add(pieces, c.before + " ");
  for (const CitePiece& p : inner) Add(pieces, p.rtf, p.link);
  if (!c.after.empty()) Add(pieces, ", " + c.after);
  if (parentheses) Add(pieces, ")");
}

// Author texts (or years) of the entries, each linked, with `separator`.
template <typename Text>
void EachOf(std::vector<CitePiece>& pieces, const std::vector<CitedEntry>& entries, const char* separator,
            Text text) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) Add(pieces, separator);
    Add(pieces, text(entries[i]), entries[i].known ? entries[i].number : 0);
  }
}

// True for an empty list as well.
bool AllUnknown(const std::vector<CitedEntry>& entries) {
  for (const CitedEntry& e : entries) {
    if (e.known) return false;
  }
  return true;
}

// One unknown key, or one entry without an author, makes this false and sends the whole numeric
// citation back to bracketed numbers. An empty list would pass, but CitationText has answered that
// case before.
bool AllHaveAuthors(const std::vector<CitedEntry>& entries) {
  for (const CitedEntry& e : entries) {
    if (!e.known || e.author.empty()) return false;
  }
  return true;
}

// Numeric styles: the numbers in brackets; \citet and kin put the authors
// in front where the labels name them.
void Numeric(std::vector<CitePiece>& pieces, const Citation& c, const std::vector<CitedEntry>& entries,
             const CitationStyle& style) {
  const bool authors = AllHaveAuthors(entries);
  switch (c.code) {
    case kCiteT:
      // Leaving the switch, here and in the cases below, leads to the bracketed numbers at the end
      // of the function, which also serve the codes not listed.
      if (!authors) break;
      for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) Add(pieces, ", ");
        Add(pieces, AuthorOf(c, entries[i]), entries[i].number);
        Add(pieces, " ");
        // Each entry gets its own brackets, so a copy of the citation carries the notes: the one
        // before stays with the first entry, the one after with the last, as in "Knuth [see 1],
        // Lamport [2, p. 5]".
        Citation one = c;
        if (i + 1 < entries.size()) one.after.clear();
        if (i > 0) one.before.clear();
        // With every option off the number stands in brackets even under super; sorting and
        // joining mean nothing for a single entry.
        AddBracketedNumbers(pieces, one, {entries[i]}, CitationStyle{false, false, false, false});
      }
      return;
    case kCiteAuthor:
      if (!authors) break;
      EachOf(pieces, entries, ", ", [&c](const CitedEntry& e) { return AuthorOf(c, e); });
      return;
    case kCiteYear:
    case kCiteYearPar:
      if (!authors) break;
      if (c.code == kCiteYearPar) Add(pieces, "(");
      EachOf(pieces, entries, ", ", YearText);
      if (c.code == kCiteYearPar) Add(pieces, ")");
      return;
    case kCiteNum: {
      CitationStyle plain = style;
      plain.super = false;
      AddNumbers(pieces, entries, plain);
      return;
    }
    default: break;
  }
  AddBracketedNumbers(pieces, c, entries, style);
}

void AuthorYear(std::vector<CitePiece>& pieces, const Citation& c, const std::vector<CitedEntry>& entries,
                const CitationStyle& style) {
  // Forms that take notes are built here first, since WithNotes has to write the opening
  // parenthesis and the note in front of them.
  std::vector<CitePiece> inner;
  switch (c.code) {
    case kCiteP: AuthorYearList(inner, c, entries, ", "); WithNotes(pieces, c, true, inner); return;
    case kCiteAlt: AuthorYearList(inner, c, entries, " "); WithNotes(pieces, c, false, inner); return;
    case kCiteAlp: AuthorYearList(inner, c, entries, ", "); WithNotes(pieces, c, false, inner); return;
    case kCiteAuthor:
      EachOf(pieces, entries, ", ", [&c](const CitedEntry& e) { return AuthorText(c, e); });
      return;
    case kCiteYear: EachOf(pieces, entries, ", ", YearText); return;
    case kCiteYearPar:
      EachOf(inner, entries, ", ", YearText);
      WithNotes(pieces, c, true, inner);
      return;
    case kCiteNum: AddNumbers(pieces, entries, style); return;
    // Codes not listed above, \citet's among them, are set as text with the years in parentheses.
    default: AuthorYearTextual(pieces, c, entries); return;
  }
}

}  // namespace

// The numbers come by value, so sorting leaves the caller's list alone. With both options, 3, 1, 2
// gives the single run 1-3, while 1, 2 stays two runs of one number.
std::vector<std::pair<int, int>> NumberRuns(std::vector<int> numbers, bool sort, bool compress) {
  if (sort) {
    // Unknown keys (0) go last, as natbib puts them.
    std::stable_sort(numbers.begin(), numbers.end(), [](int a, int b) {
      // A known number goes before 0, 0 goes before nothing, and two zeros count as equal, which
      // keeps this a valid ordering for the sort.
      if (a == 0 || b == 0) return b == 0 && a != 0;
      return a < b;
    });
  }
  std::vector<std::pair<int, int>> runs;
  for (size_t i = 0; i < numbers.size();) {
    // A run grows while the next number is exactly one higher, so a duplicate ends it: 1, 1, 2, 3
    // gives 1 and then 1-3. A zero starts no run, or an unknown key would be joined to entry 1.
    size_t j = i;
    while (compress && numbers[i] > 0 && j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j - i >= 2) {
      runs.emplace_back(numbers[i], numbers[j]);
    } else {
      // A pair is not joined: stepping back to its first number makes the next round start at the
      // second, which would otherwise be lost.
      j = i;
      runs.emplace_back(numbers[i], numbers[i]);
    }
    i = j + 1;
  }
  return runs;
}

// Walks over the RTF to the first letter that is text, past braces, digits, blanks and control
// words: "{\i knuth}" becomes "{\i Knuth}". Without such a letter the text comes back as it was.
std::string Capitalized(const std::string& rtf) {
  std::string out = rtf;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '\\') {
      size_t end = i + 1;
      if (end < out.size() && std::isalpha(static_cast<unsigned char>(out[end]))) {
        // A control word is no text.
        while (end < out.size() && std::isalpha(static_cast<unsigned char>(out[end]))) ++end;
        while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == '-')) ++end;
        // One blank after a control word ends the word and is not text.
        if (end < out.size() && out[end] == ' ') ++end;
        // The loop's own step then lands on the first character after the control word.
        i = end - 1;
        continue;
      }
      // A code page escape is the first letter: a small Latin-1 letter
      // (\'e0 to \'fe, but for the division sign) has its capital 0x20 below.
      if (end + 2 < out.size() && out[end] == '\'') {
        const std::string hex = out.substr(end + 1, 2);
        const long code = std::strtol(hex.c_str(), nullptr, 16);
        // For example \'e9 is 0xe9, and less 0x20 that is 0xc9, written back as \'c9. Codes
        // outside the range, such as 0xdf and 0xff, have no capital at that distance and stay.
        if (hex.size() == 2 && code >= 0xe0 && code <= 0xfe && code != 0xf7) {
          static const char kDigits[] = "0123456789abcdef";
          out[end + 1] = kDigits[((code - 0x20) >> 4) & 15];
          out[end + 2] = kDigits[(code - 0x20) & 15];
        }
      }
      return out;  // any other symbol is the first character, and no letter
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return out;
    }
  }
  return out;
}

std::vector<CitePiece> CitationText(const Citation& c, const std::vector<CitedEntry>& entries,
                                    const CitationStyle& style) {
  std::vector<CitePiece> pieces;
  // The notes are dropped in this case, and the style plays no part.
  if (entries.empty() || AllUnknown(entries)) {
    pieces.push_back(CitePiece{"[?]", 0});
    return pieces;
  }
  if (style.author_year) {
    AuthorYear(pieces, c, entries, style);
  } else {
    Numeric(pieces, c, entries, style);
  }
  if (c.capital && !pieces.empty()) {
    for (CitePiece& p : pieces) {
      const std::string before = p.rtf;
      p.rtf = Capitalized(p.rtf);
      if (p.rtf != before) break;
    }
  }
  return pieces;
}
