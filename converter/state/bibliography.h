// What citations and the reference list keep through a run (target=modern):
// every entry of the list, every citation (whose text is filled in when the
// RTF is written out, so that the list may come after it), and what the
// document says about the style.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One entry of the reference list (a \bibitem).
struct BibEntry {
  std::string key;
  int number = 0;             // its place in the list, from 1; names its bookmark _BibN
  std::string label;          // RTF: the optional label of \bibitem[...], empty for none
  // natbib's label Author(Year)Long authors, converted: author-year citations use it.
  bool author_year = false;
  std::string author;         // the short author list ("Knuth", "Angus et al.")
  std::string long_author;    // the full one, for the starred forms
  std::string year;
};

// How a citation is shown (the codes of CmdCite).
enum CiteCode {
  kCite = 1,          // \cite: numbers, or in natbib's author-year mode Author (Year)
  kCiteP = 2,         // \citep, \parencite, \autocite: in parentheses
  kCiteT = 3,         // \citet, \textcite: Author (Year), or Author [1]
  kCiteAuthor = 4,    // \citeauthor
  kCiteYear = 5,      // \citeyear
  kCiteYearPar = 6,   // \citeyearpar
  kCiteAlt = 7,       // \citealt: Author Year
  kCiteAlp = 8,       // \citealp: Author, Year
  kCiteNum = 9,       // \citenum: the number alone
  kNoCite = 10,       // \nocite: nothing shown
};

struct Citation {
  int code = kCite;
  std::vector<std::string> keys;
  std::string before;         // RTF of the notes: natbib's [before][after], or [after] alone
  std::string after;
  bool starred = false;       // \citet*: the full author list
  bool capital = false;       // \Citet: the first letter capitalised
  int line = 0;
  std::string file;           // the input it stands in, for the message about an unknown key
};

struct BibliographyState {
  std::vector<BibEntry> entries;
  std::unordered_map<std::string, size_t> by_key;   // the first entry of a key counts
  std::vector<Citation> citations;
  // Keys in the order of their first citation (\nocite too), for BibTeX.
  std::vector<std::string> cited;
  std::unordered_set<std::string> cited_once;
  bool cite_all = false;      // \nocite{*}

  int list_level = 0;         // the level of the open reference list, 0 when none
  std::string style;          // \bibliographystyle, empty for none
  bool list_read = false;     // a .bbl was read (or BibTeX's result): not twice
  std::vector<std::string> resources;  // biblatex's \addbibresource files

  // What the packages ask for: natbib's numbers, super, sort and compress
  // (and the cite package, which sorts and compresses).
  bool options_read = false;
  bool numbers = false;
  bool super = false;
  bool sort = false;
  bool compress = false;
};
