// Lists as the word processor's own lists (target=modern): every item
// paragraph is linked to a list of the list table (\ls) and its level
// (\ilvl), which LibreOffice and Word number and indent themselves.
//
// itemize, enumerate and description open a level as in the classic RTF;
// a nested list is the next level of the list around it, with LaTeX's label
// for that level ("•", "–", "∗", "·"; "1.", "(a)", "i.", "A."), unless it
// needs labels or numbers of its own (then it is a list of its own).  An
// item whose label the document gives (\item[x]) and every description item
// belong to a list without labels, their label written as text before a
// tab (bold, and followed by a blank, for description).  enumitem's label=,
// start=, resume and series=, the enumerate package's short labels ([(a)])
// and \setcounter{enumi}{..} set the labels and numbers; where the number
// LaTeX prints is not the one the word processor would count, the item
// starts a list of its own there.  A later paragraph of an item (after an
// empty line, or the end of a list inside it) is indented with it and has
// no number; \\ in an item is a line break.
//
// With -I the lists are written as in the classic RTF (lists.h).
#pragma once

struct Conversion;

// The begin (with kBeginFlag) or end of a list: kLevelItemize,
// kLevelEnumerate or kLevelDescription; with kGenericList the list
// environment, whose label and settings arguments are read.
constexpr int kGenericList = 0x100;
void CmdRtfList(Conversion& q, int code);
// \item in a list of kind `code`.
void CmdRtfItem(Conversion& q, int code);

// \setcounter and \addtocounter: the counters of the open enumerate lists
// (enumi to enumiv); every other counter is read and dropped as before.
enum ListCounterCode { kSetCounter = 1, kAddToCounter = 2 };
void CmdListCounter(Conversion& q, int code);

// In an item of an RTF list: writes the paragraph format of a later
// paragraph of the item (after the paragraph end just written) and returns
// true; false elsewhere.
bool PutItemContinuation(Conversion& q);
// \\ outside a table: a line break in an item of an RTF list, a paragraph
// end everywhere else.
void LineBreakInText(Conversion& q);
// \\ under target=modern: \\*[space] as LaTeX reads it.  The extra space
// after the line is not measured: it is dropped, and the break stays.
void CmdLineBreakSpaced(Conversion& q, int code);
// \newline: a line break.
void CmdNewline(Conversion& q, int code);
