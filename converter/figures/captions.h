// Captions of figures and tables (target=modern), as LaTeX sets them: a
// centred paragraph "Figure 3: text" (or "Table 3: text"), numbered on
// through an article and within the chapters of a report or book, whose
// number a \label after it names and the list of figures (or tables)
// shows; \caption* has no number.  In a sub-figure the caption is "(a)
// text", and its label names "3a".
#pragma once
#include <string>

struct Conversion;

// \caption*[short]{text}: in a float (or a sub-figure of one) the caption
// of what it holds; elsewhere the classic caption, a subsection heading.
void CmdCaption(Conversion& q, int code);
// \captionof{figure}[short]{text} (capt-of, caption): a caption outside a
// float, of the kind named.
void CmdCaptionOf(Conversion& q, int code);
// \subcaption[short]{text} (subcaption), in a sub-figure.
void CmdSubcaption(Conversion& q, int code);

// The caption paragraph of a sub-figure: "(letter) text", converted.
void WriteSubcaption(Conversion& q, const std::string& letter, const std::string& text);
