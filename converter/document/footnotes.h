// Footnotes with automatic reference marks, labels as RTF bookmarks, and
// \ref and \pageref as RTF fields whose result the word processor computes.
#pragma once
#include <string>

struct Conversion;

void CmdFootNote(Conversion& q, int code);
// 1 \label, 2 \ref, 3 \pageref.
void CmdLabel(Conversion& q, int code);
