// The writer: the one seam for output that differs between the targets.
//
// config.cfg's key target says what the RTF is written for: classic, the
// bytes the converter has always written, or modern, what today's word
// processors show.  The target is chosen once, when config.cfg has been read
// (UseTarget); from then on the handlers write through the writer of that
// target and never ask which one it is.  The writer is a set of small
// writers, one per topic, each a struct of function pointers declared by its
// topic (the header named beside it below), with one instance per target.
// So "what does modern change?" is answered by the list below, and for one
// topic by that topic's modern bodies.
//
// Where the bodies live: a topic whose classic and modern output differ in
// more than a line or two keeps them in two files of their own beside its
// code (document/headings_classic.cpp and document/headings_modern.cpp, ...);
// a topic that differs in a line or two keeps both instances at the end of
// its own file.
//
// Commands and environments that only target=modern knows (or that mean
// something else there) are no writer entries: they are rows of the modern
// command tables (commands.cpp), which the classic tables leave out.
//
// Adding output that differs between the targets:
// - in an existing topic: a member of its writer struct, named for what it
//   writes, and its two bodies, one in each instance;
// - for a new topic: a writer struct in the topic's header, its two
//   instances (kClassic<Topic>, kModern<Topic>) beside its code, a member
//   below, and the member's two rows in writers.cpp.
// A topic that exists only in the modern RTF needs no classic body: it is
// reached through the modern command tables, or through an entry whose
// classic body writes what the classic RTF always wrote there.
#pragma once

#include "state/config.h"

struct Conversion;
struct HeadingWriter;    // document/heading_writer.h: heading numbers, the style sheet's headings
struct ListWriter;       // document/lists.h: the texts of automatic item labels
struct ReferenceWriter;  // document/reference_writer.h: labels and references
struct LanguageWriter;   // characters/document_language.h: language codes, the date
struct FontWriter;       // characters/font_state.h: what the font commands change
struct AccentWriter;     // characters/accents.h: accented letters
struct LogoWriter;       // characters/logos.h: the TeX family logos
struct ColourWriter;     // characters/colours.h: the colour table of the prologue
struct ShortVerbWriter;  // document/short_verb.h: the short verbatim characters of a class
struct TableWriter;      // tables/table_writer.h: table rows and rules, the table float
struct PictureWriter;    // math/pbm_picture.h: the picture of a rendered formula
struct ParenWriter;      // math/formulas.h: \( and \)
struct FormulaWriter;    // math/native_formulas.h: formulas as text or as native equations
struct PartialRtfWriter;  // document/partial_rtf.h: the end of the RTF kept after a fatal error

struct RtfWriter {
  const HeadingWriter* headings;
  const ListWriter* lists;
  const ReferenceWriter* references;
  const LanguageWriter* language;
  const FontWriter* fonts;
  const AccentWriter* accents;
  const LogoWriter* logos;
  const ColourWriter* colours;
  const ShortVerbWriter* short_verbs;
  const TableWriter* tables;
  const PictureWriter* pictures;
  const ParenWriter* parens;
  const PartialRtfWriter* partial_rtf;
};

// The writer of the classic RTF, which a conversion writes through until
// its target is chosen.
const RtfWriter& ClassicWriter();
// Sets the conversion's target and with it the writer and the command
// tables that serve it: once, when config.cfg has been read.
void UseTarget(Conversion& q, RtfTarget target);

// How formulas are written is chosen on its own, by config.cfg's key
// formulas (text or native), in either target: the writer of the text form,
// which a conversion writes through until then, and the choice, made once
// with the target's.
const FormulaWriter& TextFormulaWriter();
void UseFormulaForm(Conversion& q, FormulaForm form);
