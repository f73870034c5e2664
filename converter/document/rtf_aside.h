// Converting a LaTeX text to RTF that is kept aside rather than written in
// place: the author of a citation label, a short title for the table of
// contents, the notes of a citation.  The text goes through the scanner as
// any stored text does, and what it wrote is taken back out of the output.
#pragma once
#include <string>

struct Conversion;

// The RTF of `latex` as ConvertString would write it here, in a group of
// its own; the output and the paragraph state are left as they were.  A
// reference or citation inside it (whose text is filled in only at the end)
// shows nothing there.
std::string ConvertAside(Conversion& q, const std::string& latex);

// `text` as RTF text: the backslash and the braces escaped, control bytes
// and line ends as blanks, so that no name from the input can start
// anything in the output.
std::string RtfEscaped(const std::string& text);
