// Citations (target=modern): \cite and natbib's and biblatex's kin, each a
// link to its entry of the reference list, its text filled in when the RTF
// is written out, so that the list may come after it (citation_text.h says
// what each shows).  A key that no entry has shows "?" and is reported once
// at the end.
#pragma once

#include "state/bibliography.h"

struct Conversion;

// The code of the row: a CiteCode, with kCiteCapital for the capitalised
// forms (\Citet, \Textcite).
constexpr int kCiteCapital = 0x100;
void CmdCite(Conversion& q, int code);

// What the packages ask for, read once: natbib's numbers, super, sort,
// compress and sort&compress, and the cite package, which sorts and
// compresses.
void ReadCitationOptions(Conversion& q);

// natbib's \setcitestyle{numbers,sort&compress}: the same options as the
// package's (authoryear goes back to author-year citations).
void CmdSetCiteStyle(Conversion& q, int code);

// At the end of the run: a warning for every key cited that no entry has.
void ReportUnknownCitations(Conversion& q);
