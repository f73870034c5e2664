// Footnotes, labels as bookmarks, and \ref and \pageref as fields.
#pragma once
#include <string>

struct Conversion;

void CmdFootNote(Conversion& q, int code);
void CmdLabel(Conversion& q, int code);
