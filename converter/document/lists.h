// itemize, enumerate, description (and list and narrowitemize, which are
// itemize), and their items.
//
// A list opens its own level, whose table holds its \item, and indents its
// paragraphs by one step; every item starts a paragraph whose hanging first
// line carries the label: a dash, the item number (letters on the second
// enumerate level) or the bold description label.  Under -I, itemize and
// enumerate items are RTF paragraph numbering instead, drawn by the word
// processor.
#pragma once
#include <string>

struct Conversion;

// Begin (with the begin flag) or end of a list of kind `code`:
// kLevelItemize, kLevelEnumerate or kLevelDescription.
void CmdList(Conversion& q, int code);
// One \item of the innermost list, of kind `code` (the list's level code);
// kRestartNumbering starts the counter of the current level anew.
constexpr int kRestartNumbering = 0;
void CmdItem(Conversion& q, int code);
// One enumerate more or less; past the limits the run ends with status 1.
void Enum_Level_Plus(Conversion& q);
void Enum_Level_Minus(Conversion& q);

// The label of enumerate item `number` on enumerate level `enum_level`:
// "(a)" on the second level, "3." elsewhere.
std::string EnumerateLabelText(int enum_level, int number);

// What each target writes for lists (the writer's entry, writer.h):
// - the text of a label that the word processor numbers (under -I), in the
//   label's {\pntext} group: nothing in the classic RTF; in the modern one
//   the bullet or the number and a tab, which a reader without paragraph
//   numbering shows (Word and LibreOffice draw their own);
// - the list table after the style sheet: none in the classic RTF; in the
//   modern one the place of the table of the RTF lists (rtf_lists.h).
struct ListWriter {
  void (*bullet_text)(Conversion& q);
  void (*number_text)(Conversion& q, int number);
  void (*list_table)(Conversion& q);
};
extern const ListWriter kClassicLists;
extern const ListWriter kModernLists;
