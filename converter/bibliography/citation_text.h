// The text of a citation, from the entries it cites and the style: the pure
// rules of natbib (and of the cite package and biblatex's numeric style)
// apart from the RTF around them.
//
// Numeric: [1, 2], [1, p. 5], [see 1], with sort&compress [1–3]; natbib's
// super option sets the numbers raised without brackets.  \citet gives
// Author [1].  Author-year (natbib's labels Author(Year)): \citet Knuth
// (1984), \citep (Knuth, 1984; Lamport, 1994), one author's years together
// (Knuth, 1984, 1986), \citealt Knuth 1984, \citealp Knuth, 1984,
// \citeauthor, \citeyear, \citeyearpar (1984).  A key no entry has shows "?",
// a citation of no known key "[?]".
#pragma once
#include <string>
#include <vector>

#include "state/bibliography.h"

// What a citation shows of one entry: RTF texts.
struct CitedEntry {
  bool known = false;
  int number = 0;
  std::string label;        // \bibitem[label]'s own label (alpha's Knu84), which a citation shows for the number
  bool author_year = false;
  std::string author;
  std::string long_author;
  std::string year;
};

struct CitationStyle {
  bool author_year = false;  // natbib's author-year mode, and every cited entry has such a label
  bool super = false;
  bool sort = false;
  bool compress = false;
};

// One piece of a citation's text: RTF, and the number of the entry it
// links to (0: no link).
struct CitePiece {
  std::string rtf;
  int link = 0;
};

std::vector<CitePiece> CitationText(const Citation& c, const std::vector<CitedEntry>& entries,
                                    const CitationStyle& style);

// The numbers of a numeric citation as runs from-to (equal for one number):
// sorted when asked, runs of three or more joined when compressed.
std::vector<std::pair<int, int>> NumberRuns(std::vector<int> numbers, bool sort, bool compress);

// `rtf` with its first letter of text made a capital (\Citet).
std::string Capitalized(const std::string& rtf);
