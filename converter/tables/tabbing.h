// tabbing as RTF tab stops: each line a paragraph, \= a stop estimated from
// the characters before it on the line, \> a tab, and \kill a line whose
// text is dropped from the output while its stops are kept.
#pragma once
#include <cstddef>

struct Conversion;

void Tabbing(Conversion& q, int code);
void CmdTabkill(Conversion& q, int code);
void CmdTabset(Conversion& q, int code);
void CmdTabjump(Conversion& q, int code);

// The one rewind of the output: everything written from `position` on is
// dropped, and the next write goes there.
void DropOutputFrom(Conversion& q, size_t position);
