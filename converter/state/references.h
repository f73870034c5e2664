// What labels and references keep through a run, for the target=modern RTF:
// the number that a \label names where it stands, the numbers of the labels
// met so far, and every \ref and \pageref, whose result is filled in when the
// RTF is written out (a label may come after its reference).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// One \ref or \pageref; its index is the key of the slot its result fills.
struct Reference {
  std::string name;  // the label it refers to, as written
  int line = 0;      // where it stands, for the message about a missing label
  bool page = false; // \pageref
};

struct ReferenceState {
  // The number of the innermost numbered thing (heading, item, footnote,
  // equation, caption): what a \label names here.  Empty before any.
  std::string current;
  // `current` as it was where each open list, footnote or equation began:
  // when it ends, a \label names the enclosing thing again, as in LaTeX.
  std::vector<std::string> scopes;

  std::unordered_map<std::string, std::string> numbers;  // label -> number; the first \label counts
  std::vector<Reference> refs;

  int footnotes = 0;  // footnotes that the word processor numbers, so far
  // The equation environments of the current chapter (of the document, in
  // an article): the converter writes no equation numbers, but a \label in
  // one names its number.
  int equations = 0;
  std::string equation_chapter;  // the chapter they were counted in
};
