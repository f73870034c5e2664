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
  // The table of contents of the modern RTF lists the headings: `listed`
  // says what the heading about to be written is (its level, its number
  // text, empty when it has none, and the RTF of its short form, empty for
  // none; `numbered` false for a starred heading, which LaTeX leaves out),
  // and `title_begin` and `title_end` stand around its text.  The classic
  // RTF has no table of contents: its bodies write nothing.
  void (*listed)(Conversion& q, int level, bool numbered, const std::string& number,
                 const std::string& short_title);
  void (*title_begin)(Conversion& q);
  void (*title_end)(Conversion& q);
  // The start of the abstract environment, with its heading: on a page of
  // its own after "Abstract:" in the classic RTF, where the modern one keeps
  // it on the title page under a centred "Abstract", as LaTeX's article does.
  void (*abstract_opening)(Conversion& q);
  // The number text of a chapter of a book, `own` being its counter's text
  // and `part` the number text of the part it stands in (empty before any
  // \part).  The classic RTF writes the part in front ("1-2", and "-2"
  // before any part); LaTeX's book numbers its chapters on through the
  // parts, "2", as the modern RTF does.
  std::string (*book_chapter_number)(const std::string& part, const std::string& own);
  // Whether a \part starts the chapter numbers anew (the classic RTF), or
  // they run on through the parts, as LaTeX counts them (the modern one).
  bool (*part_restarts_chapters)();
};
extern const HeadingWriter kClassicHeadings;
extern const HeadingWriter kModernHeadings;
