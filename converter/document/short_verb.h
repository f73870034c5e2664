// Short verbatim of target=modern (the shortvrb and doc packages, fancyvrb):
// after \MakeShortVerb{\|} the text between two | is verbatim, as \verb|...|
// is, up to \DeleteShortVerb{\|}; \DefineShortVerb and \UndefineShortVerb
// do the same.  The classes that make | such a character themselves
// (ltxguide, ltxdoc; l3doc also ") do so from their class line on.  The
// character is honoured wherever LaTeX meets it as text: in the body, in a
// footnote and in a braced argument read whole (where a brace between two
// of them counts for no group).
#pragma once
#include <string>

struct Conversion;

enum ShortVerbCode {
  kMakeShortVerb = 1,
  kDeleteShortVerb,
  kDefineShortVerb,    // fancyvrb: an optional argument before the character
  kUndefineShortVerb,
};
void CmdShortVerb(Conversion& q, int code);

// The scanner's hook: the short verbatim text that the character `code`
// opens, up to the next one.
void ShortVerbatim(Conversion& q, int code);

// What a document class makes of the short verbatim characters (the
// writer's entry, writer.h): nothing in the classic RTF, which has none;
// in the modern one, the characters of the classes above.
struct ShortVerbWriter {
  void (*class_loaded)(Conversion& q, const std::string& class_name);
};
extern const ShortVerbWriter kClassicShortVerbs;
extern const ShortVerbWriter kModernShortVerbs;
