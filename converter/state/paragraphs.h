// The paragraph state: what the lazily written paragraph end and the next
// paragraph start still owe, and the indents and columns in force.  The
// per-level alignment and first-line indent live in the core, since every
// environment push copies them.
#pragma once

struct ParagraphState {
  int bPard = 1;              // the next CmdPar also writes \pard with the alignment
  int FutureSkip = 0;         // space before the next paragraph, twips (may be negative)
  int NextIndent = 1;         // 0 after \noindent until the next text character
  int indent = 0;             // left indent of quotations and lists, twips
  int right_indent = 0;       // right indent of quotations and lists, twips
  int indent_quantum = 512;   // step of indent per quotation or list level
  int left_item_indent = 240; // tab position written with the indents inside lists
  int NumberColumns = 1;      // columns of the open multicols, 1 outside
  int ColSep = 360;           // space between multicols columns, twips
  int nested_multicols = 0;   // -k: multicols open inside the outer one
};
