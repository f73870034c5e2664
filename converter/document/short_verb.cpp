#include "document/short_verb.h"

#include "characters/font_state.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/verbatim.h"

namespace {

// The bytes that cannot be short verbatim characters: those the scanner
// cannot leave to a hook (blanks, line ends, the end of a stored text) and
// those that a verbatim text could then never be told from (letters, which
// would break every command name; the backslash and braces, which would
// break every command and group).
bool CanBeShortVerb(int c) {
  if (c <= ' ' || c >= 0x7f || IsAsciiLetter(c)) return false;
  return c != '\\' && c != '{' && c != '}' && c != '%';
}

void SetShortVerb(Conversion& q, int c, bool on, bool visible_spaces) {
  if (q.ShortVerb[c] != on) q.ShortVerbCount += on ? 1 : -1;
  q.ShortVerb[c] = on;
  q.short_verbs.visible_spaces[c] = on && visible_spaces;
}

// The character argument: {\|}, \| or {|}; -1 (with a warning) for
// anything else.
int ReadShortVerbCharacter(Conversion& q, const char* command) {
  std::string argument;
  GetParam(q, argument, 20);
  int c = -1;
  if (argument == "\\") {
    c = q.fTex.get();  // the control symbol's character, left by the reader
  } else if (argument.size() == 2 && argument[0] == '\\') {
    c = static_cast<unsigned char>(argument[1]);
  } else if (argument.size() == 1) {
    c = static_cast<unsigned char>(argument[0]);
  }
  if (c != kEnd && c >= 0 && CanBeShortVerb(c)) return c;
  warning(q, StrFormat("\\%s{%s} at line %d names no character that can delimit verbatim text, ignored",
                       command, argument.c_str(), static_cast<int>(q.linenumber)),
          "short verbatim character not understood", argument);
  return -1;
}

bool StarFollows(Conversion& q) {
  const int c = q.fTex.get();
  if (c == '*') return true;
  if (c != kEnd) q.fTex.unget();
  return false;
}

void NoShortVerbs(Conversion&, const std::string&) {}

// ltxguide makes | short verbatim when it is loaded, ltxdoc and l3doc at
// the start of the document; the preamble holds no text that could tell
// the two apart.
void ClassShortVerbs(Conversion& q, const std::string& class_name) {
  if (class_name == "ltxguide" || class_name == "ltxdoc" || class_name == "l3doc") {
    SetShortVerb(q, '|', true, false);
  }
  if (class_name == "l3doc") SetShortVerb(q, '"', true, false);
}

}  // namespace

void CmdShortVerb(Conversion& q, int code) {
  const bool star = (code == kMakeShortVerb || code == kDefineShortVerb) && StarFollows(q);
  static const char* const kNames[] = {"", "MakeShortVerb", "DeleteShortVerb", "DefineShortVerb",
                                       "UndefineShortVerb"};
  if (code == kDefineShortVerb) {
    std::string options;  // fancyvrb's options of the verbatim text: none change its characters here
    GetOptParam(q, options, 1 << 20);
  }
  if (code < kMakeShortVerb || code > kUndefineShortVerb) return;
  const int c = ReadShortVerbCharacter(q, kNames[code]);
  if (c < 0) return;
  const bool on = code == kMakeShortVerb || code == kDefineShortVerb;
  SetShortVerb(q, c, on, star);
}

void ShortVerbatim(Conversion& q, int code) {
  const std::string name = StrFormat("short verbatim %c", code);
  const VerbatimOnItsLine what = {name.c_str(), "short verbatim not closed on its line", name.c_str(),
                                  q.short_verbs.visible_spaces[code & 255]};
  // Before the document, as all text there, it is read and not written.
  if (q.bInDocument != 1) {
    OutputBuffer dropped;
    OutVerbOnItsLine(q, dropped, code, what);
    return;
  }
  DoBeginparagraph(q);
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontTypewriter);
  OutVerbOnItsLine(q, q.fRtf, code, what);
  PopEnvironment(q, kLevelGroup);
  q.ParDone = 0;
}

const ShortVerbWriter kClassicShortVerbs = {.class_loaded = NoShortVerbs};
const ShortVerbWriter kModernShortVerbs = {.class_loaded = ClassShortVerbs};
