// The table of contents and the lists of figures and tables (target=modern).
//
// \tableofcontents, \listoffigures and \listoftables write their heading and
// a TOC field whose result is filled in when the RTF is written out, from
// every heading and caption of the document: one paragraph an entry, its
// number and title (the heading's own RTF, or its short form) linked to a
// bookmark _TocN on the heading, a dotted tab and a PAGEREF field to that
// bookmark.  So LibreOffice and Word show the entries at once and make the
// field an index that an update builds again; the page numbers show "?"
// until then, as a \pageref's do.  A bookmark is written only where a list
// the document shows points to it.
#pragma once
#include <cstddef>
#include <string>

#include "state/contents.h"

struct Conversion;

// \tableofcontents, \listoffigures and \listoftables: a ContentsList.
void CmdContentsList(Conversion& q, int code);
// \addcontentsline{toc}{section}{text}: an entry where it stands.
void CmdAddContentsLine(Conversion& q, int code);
// \setcounter{tocdepth}{n}; every other counter is left as it was (its
// arguments read and dropped).
void CmdSetCounter(Conversion& q, int code);

// The heading about to be written (the writer's entries of target=modern):
// its HeadingLevel, its number text, and the RTF of its short form.
void NoteListedHeading(Conversion& q, int level, bool numbered, const std::string& number,
                       const std::string& short_title);
// Around the heading's text: its bookmark, and the range of RTF that its
// entry copies.
void BeginListedTitle(Conversion& q);
void EndListedTitle(Conversion& q);

// A numbered caption for a list: its entry, with the bookmark's start at
// the current place; `short_title` is the RTF of a short form (empty for
// none).  Returns the entry's index for EndListedCaption, called after the
// caption's text, which lies from `begin` to the current place.
size_t BeginListedCaption(Conversion& q, int list, const std::string& number, const std::string& short_title);
void EndListedCaption(Conversion& q, size_t entry, size_t begin);

// The RTF of a title copied into a list: bookmarks, hidden text, footnotes
// and their marks taken out (they belong to the heading), and the sizes and
// spacing of the heading's text, a paragraph end turned into a line break.
std::string ListedTitle(const std::string& rtf);
