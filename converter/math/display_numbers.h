// Equation numbers beside displayed formulas (target=modern): "(N)" at the
// right margin of each numbered row, whatever the formula is written as
// (text, picture or native equation).  The numbers are known at the
// display's opening (the rows are read ahead for their labels); a display
// with numbers is set with a centre tab stop for the formula and a right
// one at the margin for its number.
#pragma once
#include <string>
#include <vector>

struct Conversion;

// The numbers of the display that opens now, one a row ("" for none), or
// one for all its rows.
void SetDisplayNumbers(Conversion& q, std::vector<std::string> numbers, bool one_number);
// Forgets them at the display's closing.
void ClearDisplayNumbers(Conversion& q);
bool DisplayHasNumbers(const Conversion& q);

// The start of a display's paragraph: centred, or with numbers the tab
// stops and the tab to the centre one.
void WriteDisplayParagraphStart(Conversion& q);
// \\ in a display written as text: the row's number, then the next row's
// paragraph at the centre tab stop (without numbers just the paragraph end,
// as ever).
void DisplayLineEnd(Conversion& q);
// The numbers not written yet, at the right margin: the last row's of a
// display written as text, all of them beside a picture (one a line).
void WriteNumbersLeft(Conversion& q);
