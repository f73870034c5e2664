// The language a document is written in, and what the RTF writes after it:
// the language code of the styles and the text, and the date that \today
// shows, in that language's words.
//
// The class options, the options of babel and the old german, ngerman and
// french packages name languages; as in LaTeX the last one named is the
// document's language.  A document that names none is in English.  Only the
// target=modern RTF uses it (LanguageWriter below): the classic RTF says
// German (1031) everywhere and leaves the date to the word processor.
#pragma once
#include <string>

struct Conversion;

// A comma-separated option list (class or babel): each word that names a
// language the converter knows makes it the document's language.
void NoteLanguageOptions(Conversion& q, const std::string& options);
// A \usepackage line: the languages in its options when it loads babel, or
// the language that a package of the list stands for (german, ngerman, french).
void NotePackageLanguages(Conversion& q, const std::string& packages, const std::string& options);

// babel's language switches (target=modern): \selectlanguage{name} for the
// text that follows, \foreignlanguage{name}{text} for its text, and the
// otherlanguage and otherlanguage* environments for their body.  The
// language in force decides whether the double quote is a shorthand.
enum LanguageSwitch { kSelectLanguage = 1, kForeignLanguage };
void CmdSelectLanguage(Conversion& q, int code);
void CmdOtherLanguage(Conversion& q, int code);
// Whether the language in force is one that defines babel's German
// shorthands: german, ngerman, austrian, naustrian, swissgerman and
// nswissgerman.
bool GermanShorthandsOn(const Conversion& q);

// The RTF language code of the document's language (1033 for English).
int DocumentLanguageCode(const Conversion& q);
// Writes the document's language code (after "\lang" or "\deflang").  The
// code is filled in when the RTF is written out, so that the prologue,
// written at the class line, follows a babel line that comes after it.
void PutLanguageCode(Conversion& q);

// Today's date in words in the document's language, as RTF text ("January 5,
// 2025", "5.\~Januar 2025", "1{\super er}\~janvier 2025").  The date is the
// clock's, or the one SOURCE_DATE_EPOCH gives (seconds since 1970, in UTC),
// which makes a conversion reproducible.
std::string TodayText(Conversion& q);

// How each target names the language of the text and writes \today (the
// writer's entry, writer.h).  The classic RTF says German (1031) in styles
// and text, leaves the document's default unset (1024) and writes the date
// as a field that the word processor fills in (Word does, LibreOffice leaves
// it empty); the modern one names the document's language and writes
// today's date in its words, which every word processor shows.
struct LanguageWriter {
  // The language code as a number, where the document's language is known
  // (the character format of a heading in the body).
  int (*code)(const Conversion& q);
  // The code after "\lang" in the style sheet and the text.
  void (*put_code)(Conversion& q);
  // The code after "\deflang", the document's default.
  void (*put_default_code)(Conversion& q);
  // The date as RTF text.
  std::string (*today)(Conversion& q);
  // A double quote, the next byte unread: the classic RTF's German mode
  // (ClassicDoubleQuote), or babel's shorthands where the language in force
  // defines them (characters/german_shorthands.h).
  void (*double_quote)(Conversion& q);
};
extern const LanguageWriter kClassicLanguage;
extern const LanguageWriter kModernLanguage;
