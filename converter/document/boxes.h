// The boxes of target=modern: LaTeX's boxes keep their text.  A box cannot
// be broken across lines, so \mbox's rule holds for all that stand in a line
// (\makebox, \fbox, \framebox, \raisebox, a saved box): their blanks are
// ties.  The framed ones get a border around their text, \raisebox lifts
// it.  A \parbox and a minipage hold paragraphs of their own: they are a
// block of paragraphs without a first-line indent, as LaTeX sets them.  A
// \marginpar is a footnote, which every reader shows beside the page's text
// and prints (a comment would stand in the margin on screen only, and not
// be printed); it is served in document/footnotes.h.
#pragma once

struct Conversion;

enum BoxCode {
  kBoxMake = 1,    // \makebox[width][position]{text}
  kBoxFrame,       // \framebox[width][position]{text}
  kBoxFbox,        // \fbox{text}
  kBoxRaise,       // \raisebox{lift}[height][depth]{text}
  kBoxParbox,      // \parbox[position][height][inner]{width}{text}
  kBoxSave,        // \sbox{\name}{text}
  kBoxSaveWidth,   // \savebox{\name}[width][position]{text}
  kBoxUse,         // \usebox{\name}
  kBoxTexLine,     // \hbox to 2in{text}, \hbox spread 1em{text}, \hbox{text}
  kBoxTexVertical, // \vbox to 1in{text}, \vtop{text}: their lines, not tied
};
void CmdBox(Conversion& q, int code);
// The minipage environment.
void CmdMinipage(Conversion& q, int code);
