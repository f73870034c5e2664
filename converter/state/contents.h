// What the table of contents and the lists of figures and tables keep
// through a run (target=modern): every heading and caption that may stand in
// them, with the place of its text in the RTF, and where the lists go.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The three lists that LaTeX keeps: .toc, .lof and .lot.
enum ContentsList { kTableOfContents = 0, kListOfFigures = 1, kListOfTables = 2 };

// One line of a list.
struct ContentsEntry {
  int list = kTableOfContents;
  int depth = 0;           // LaTeX's level: part -1 or 0, chapter 0, section 1, ... subparagraph 5
  std::string number;      // the number shown in front, empty for none
  // The title: the RTF of a short form given apart, or else the range of the
  // RTF where the title was written, copied when the list is filled in.
  std::string title;
  size_t begin = 0;
  size_t end = 0;
  int bookmark = 0;        // the _TocN bookmark where the entry points; 0 for none
};

struct ContentsState {
  std::vector<ContentsEntry> entries;
  bool asked[3] = {false, false, false};  // the document shows this list
  // \setcounter{tocdepth}: the deepest level listed; unset (-100) the
  // class's own (2 in a report or book, 3 in an article).
  int tocdepth = -100;
  int bookmarks = 0;       // _TocN bookmarks given out so far
  // A list is being filled in: a list met again in the copy of an entry's
  // title (a \listoffigures inside a caption) is left empty there, or the
  // copy would hold the list that holds the copy, without end.
  bool filling_list = false;

  // The heading being written: filled by the heading before its text.
  bool heading_listed = false;
  ContentsEntry heading;
};
