// What the title block and the headings keep for the whole run: the stored
// title, author and date, one counter per heading level, the number texts
// that the deeper levels chain onto, and the part groups left open.
#pragma once
#include <string>

#include "core/class_settings.h"

struct TitleState {
  std::string title;    // the last \title, at most 999 characters
  std::string author;   // the last \author, at most 999 characters
  std::string date;     // the last \date, at most 499 characters

  // Indexed by heading level like the heading styles: 1 part, 2 chapter,
  // 3 section, 4 subsection, 5 subsubsection, 7 paragraph, 8 subparagraph.
  int section_number[kHeadingLevels] = {};

  // Number texts of the current part, chapter, section and subsection; each
  // deeper number is its parent's text and its own counter.
  std::string thepart;
  std::string thechapter;
  std::string thesection;
  std::string thesubsection;
  std::string thesubsubsection;

  char oldalignment = 0;  // the alignment letter saved across an abstract
  // After \appendix (target=modern): the level counted in letters, kChapter
  // or kSection; 0 before.
  int appendix_level = 0;
  // Between a book's \frontmatter (or \backmatter) and its \mainmatter
  // (target=modern): its chapters are neither numbered nor counted, but
  // listed in the table of contents.
  bool outside_mainmatter = false;
  // An \author stored (target=modern) that no \maketitle has shown yet.
  bool author_unshown = false;

  // Every \part opens an RTF group that stays open to the end of the run.
  int part_groups = 0;
};
