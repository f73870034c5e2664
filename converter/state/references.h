// What labels and references keep through a run, for the target=modern RTF:
// the number that a \label names where it stands, the numbers of the labels
// met so far, and every \ref and \pageref, whose result is filled in when the
// RTF is written out (a label may come after its reference).
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A counter that LaTeX numbers on through an article and anew in every
// chapter of a report or book, after the chapter's number.
struct ChapterCounter {
  int value = 0;
  std::string chapter;  // the chapter `value` was counted in
};

// How a reference shows its label's number (the codes of CmdLabel).
enum ReferenceStyle {
  kRefPlain = 2,    // \ref: the number
  kRefPage = 3,     // \pageref: the page
  kRefEquation = 4, // \eqref: the number in parentheses
  kRefAuto = 5,     // \autoref: hyperref's name of the kind, then the number
  kRefClever = 6,   // \cref: cleveref's name of the kind, then the number
  kRefCleverCap = 7 // \Cref: the same, capitalized and unabbreviated
};

// One \ref or \pageref (or a kin of \ref); its index is the key of the
// slots its result fills.
struct Reference {
  std::string name;  // the label it refers to, as written
  int line = 0;      // where it stands, for the message about a missing label
  bool page = false; // \pageref
  int style = kRefPlain;
};

// What a \label names: the number of the innermost numbered thing, the kind
// of that thing (a LaTeX counter name: "section", "equation", "item"...;
// empty before any), and the title a theorem-like kind is shown with.
struct LabelTarget {
  std::string number;
  std::string kind;
  std::string title;
};

struct ReferenceState {
  // The number of the innermost numbered thing (heading, item, footnote,
  // equation, caption): what a \label names here.  Empty before any.
  LabelTarget current;
  // `current` as it was where each open list, footnote or equation began:
  // when it ends, a \label names the enclosing thing again, as in LaTeX.
  std::vector<LabelTarget> scopes;

  std::unordered_map<std::string, LabelTarget> numbers;  // label -> target; the first \label counts
  std::vector<Reference> refs;
  // Labels of an amsmath display that were set ahead from its source: the
  // \label itself, where the body is converted, writes nothing again.
  std::unordered_set<std::string> labels_ahead;

  int footnotes = 0;  // footnotes that the word processor numbers, so far
  // Where in the RTF the last footnote ended, while no paragraph has ended
  // after it (npos otherwise): LibreOffice ends a bookmark that follows a
  // footnote in its paragraph one character early.
  size_t footnote_end = static_cast<size_t>(-1);
  // The equations and the table captions of the current chapter (of the
  // document, in an article): the converter writes no equation numbers, but
  // a \label in one names its number.
  ChapterCounter equations;
  ChapterCounter tables;
};
