// What the modern RTF still drops of a document's content: each kind is
// counted where it is met and reported once at the end of the run, with the
// count and the first place, so that nothing disappears silently.
#pragma once
#include <string>

struct Conversion;

// One more piece of `kind` ("\\footnotetext without its mark")
// dropped at the current line.
void NoteDropped(Conversion& q, const std::string& kind);

// The handler of content-bearing commands that the modern RTF drops: reads
// their arguments (as CmdIgnoreParameter's code says) and counts them.
enum DroppedCommand {
  kDropFootnoteText = 2,    // \footnotetext[n]{text}: its mark stands elsewhere
};
void CmdDropContent(Conversion& q, int code);

// At the end of the run: one warning a kind, with its count and first place.
void ReportDroppedContent(Conversion& q);
