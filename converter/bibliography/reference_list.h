// The reference list (target=modern): thebibliography, as a .bbl file or
// the document itself holds it, under the heading LaTeX gives it
// ("References" in an article, "Bibliography" in a report or book, in the
// document's language), one paragraph with a hanging indent an entry.
//
// Each \bibitem[label]{key} is numbered in order and shows "[1]" (or "[label]"
// for a label such as alpha's [Knu84]); a natbib label Author(Year) is read
// for author-year citations and, as natbib does, shows nothing.  The entry
// is a bookmark _BibN, which its citations link to.  What a .bbl puts before
// the first \bibitem (BibTeX styles' \providecommand lines) is skipped, but
// for an \addcontentsline there.
#pragma once
#include <string>

struct Conversion;

void CmdReferenceList(Conversion& q, int code);
void CmdBibItem(Conversion& q, int code);

// The commands that BibTeX styles write into entries: \newblock (nothing:
// the line end before it is the blank), \penalty and its number, \natexlab
// and \bibinfo (their text), \doi and \urlprefix.
enum EntryCommandCode { kNatexlab = 1, kBibinfo = 2, kDoi = 3, kUrlPrefix = 4, kPenalty = 5 };
void CmdEntryCommand(Conversion& q, int code);

// The bookmark of entry number n.
std::string BibBookmark(int n);
