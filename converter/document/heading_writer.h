// How each target numbers the headings (the writer's entry, writer.h).
//
// The classic RTF numbers them the way Word does: a paragraph-numbering
// group in each heading style and before each heading, with the number as
// the {\pntext} of the paragraph (LibreOffice shows no number there); see
// headings_classic.cpp.  The modern one writes the number as text in front
// of the heading and gives each heading style its outline level instead, so
// that the numbers, the outline and the navigator work in every word
// processor; see headings_modern.cpp.
#pragma once
#include <string>

struct Conversion;

struct HeadingWriter {
  // The opening of a numbered heading of `level` (a HeadingLevel, part to
  // subsubsection) up to its text, `number` being its number text.
  void (*numbered)(Conversion& q, int level, const std::string& number);
  // The heading style `style` of the style sheet for heading `level`:
  // `opening` is its start up to and with the group "{\*\pn ", which
  // `numbering` (with %d for the style) closes.
  void (*style)(Conversion& q, int level, int style, const std::string& opening,
                const char* numbering);
};
extern const HeadingWriter kClassicHeadings;
extern const HeadingWriter kModernHeadings;
