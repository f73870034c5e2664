#include "document/verbatim.h"

#include <string_view>

#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "core/utf8.h"

namespace {

void WriteVerbatim(OutputBuffer& f, char c, int outrtf) {
  if (outrtf) {
    if (c == '\\' || c == '{' || c == '}') f.put('\\');
    if (c == '\n') f.put("\\par");
  }
  f.put(c);
}

// A character of the input just read, copied as WriteVerbatim copies it.  In
// UTF-8 input the RTF copy takes the character's other bytes too and writes
// it as the scanner writes text; a broken sequence becomes "?".
void WriteVerbatimInput(CoreState& q, OutputBuffer& f, int c, int outrtf) {
  if (c < 0x80 || !outrtf || !q.InputUTF8) {
    WriteVerbatim(f, static_cast<char>(c), outrtf);
    return;
  }
  const std::string& text = q.fTex.text();
  const size_t start = q.fTex.position() - 1;
  const Utf8Char u = DecodeUtf8(std::string_view(text).substr(start));
  for (size_t i = 1; i < u.length; ++i) q.fTex.get();
  if (!u.valid) {
    warning(q, StrFormat("broken UTF-8 sequence in verbatim text at line %d written as ?",
                         static_cast<int>(q.linenumber)),
            "broken UTF-8 sequence", "verbatim");
  }
  f.put(u.valid ? RtfOfCharacter(u.code) : std::string("?"));
}

// Whether c is the next character of the end text after `i` matched ones.  A
// blank never continues a match that has begun.
bool ContinuesMatch(const std::string& endstring, size_t i, int c) {
  return c == static_cast<unsigned char>(endstring[i]) && (i == 0 || c != ' ');
}

// The longest start of the end text, shorter than `i`, that the first `i`
// characters of it end with: how much of a broken match may still count.
size_t LongestRestart(const std::string& endstring, size_t i) {
  for (size_t k = i - 1; k > 0; --k) {
    if (endstring.compare(0, k, endstring, i - k, k) == 0) return k;
  }
  return 0;
}

}  // namespace

void OutVerbOnItsLine(Conversion& q, OutputBuffer& f, int delimiter, const VerbatimOnItsLine& what) {
  for (;;) {
    const int c = q.fTex.get();
    if (c == delimiter) return;
    if (c == '\n' || c == kEnd) {
      if (c == '\n') q.fTex.unget();
      warning(q, StrFormat("%s at line %d not closed on its line, ended there", what.name,
                           static_cast<int>(q.linenumber)),
              what.warning_kind, what.subject);
      return;
    }
    if (c == ' ' && what.visible_spaces) {
      f.put("\\u9251?");  // the open box that \verb* shows for a blank
      continue;
    }
    WriteVerbatimInput(q, f, c, 1);
  }
}

void OutVerbatim(CoreState& q, OutputBuffer& f, const std::string& endstring, int outrtf) {
  if (endstring.empty()) return;
  size_t i = 0;  // characters of the end text matched so far, held back
  for (;;) {
    const int c = ReadRequiredCounted(q);
    // A character that breaks a part-way match may still continue a shorter
    // start of the end text, or begin it anew: the held-back characters that
    // can no longer belong to a match are text.
    while (i > 0 && !ContinuesMatch(endstring, i, c)) {
      const size_t kept = LongestRestart(endstring, i);
      for (size_t k = 0; k < i - kept; ++k) WriteVerbatim(f, endstring[k], outrtf);
      i = kept;
    }
    if (ContinuesMatch(endstring, i, c)) {
      if (c != ' ') ++i;
      if (i == endstring.size()) return;
      continue;
    }
    WriteVerbatimInput(q, f, c, outrtf);
  }
}

void OutVerbatimToEndOfInput(CoreState& q, OutputBuffer& f) {
  for (int c = ReadCounted(q); c != kEnd; c = ReadCounted(q)) WriteVerbatimInput(q, f, c, 1);
}

void CmdVerb(Conversion& q, int) {
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontTypewriter);
  int delimiter = ReadRequired(q);
  if (q.KeepGoing) {
    const bool star = delimiter == '*';
    if (star) delimiter = ReadRequired(q);
    if (star || (delimiter != '|' && delimiter != '"')) {
      const std::string form = StrFormat("\\verb%s%c", star ? "*" : "", delimiter);
      warning(q, StrFormat("%s at line %d read with %c as its delimiter", form.c_str(),
                           static_cast<int>(q.linenumber), delimiter),
              "\\verb delimiter other than | and \"", form);
    }
    // Under -k the text of \verb (and of \verb*, whose star is read before
    // the delimiter) runs up to its delimiter, which may be any character,
    // as in LaTeX.  The exact rules take only | and " and end the run at any
    // other delimiter.
    OutVerbOnItsLine(q, q.fRtf, delimiter, {"\\verb", "\\verb not closed on its line", "verb", false});
  } else {
    if (delimiter != '|' && delimiter != '"') error(q, StrFormat("\\verb%c illegal", delimiter));
    OutVerbatim(q, q.fRtf, std::string(1, static_cast<char>(delimiter)), 1);
  }
  PopEnvironment(q, kLevelGroup);
}

void CmdVerbatim(Conversion& q, int code) {
  // The body is consumed up to its \end{verbatim}; a stray \end{verbatim}
  // has nothing to close.
  if (!(code & kBeginFlag)) return;
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontTypewriter);
  OutVerbatim(q, q.fRtf, "\\end{verbatim}", 1);
  PopEnvironment(q, kLevelGroup);
}

namespace {

// What each environment of CmdVerbatimLike reads after its \begin: the
// bracketed and braced arguments, and whether the rest of that line is
// dropped (as listings and fancyvrb drop it); its body is copied, or
// skipped.
struct VerbatimLike {
  const char* name;
  int optional;
  int mandatory;
  bool drop_rest_of_line;
  bool skip;
};

const VerbatimLike kVerbatimLike[] = {
    {"", 0, 0, false, false},
    {"verbatim*", 0, 0, false, false},
    {"lstlisting", 1, 0, true, false},
    {"Verbatim", 1, 0, true, false},
    {"Verbatim*", 1, 0, true, false},
    {"BVerbatim", 1, 0, true, false},
    {"LVerbatim", 1, 0, true, false},
    {"minted", 1, 1, true, false},
    {"comment", 0, 0, false, true},
    {"filecontents", 1, 1, false, true},
    {"filecontents*", 1, 1, false, true},
};

// Whether the input after a backslash is "end{name}", blanks allowed before
// the brace as the verbatim package allows them; it is then read.
bool TakeEndOf(CoreState& q, const std::string& name) {
  const std::string& text = q.fTex.text();
  size_t p = q.fTex.position();
  if (text.compare(p, 3, "end") != 0) return false;
  p += 3;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  const std::string braced = "{" + name + "}";
  if (text.compare(p, braced.size(), braced) != 0) return false;
  for (size_t n = p + braced.size() - q.fTex.position(); n > 0; --n) q.fTex.get();
  return true;
}

// The body of a verbatim environment up to its \end, copied as OutVerbatim
// copies it.
void OutVerbatimToEnd(CoreState& q, OutputBuffer& f, const std::string& name, int outrtf) {
  for (;;) {
    const int c = ReadRequiredCounted(q);
    if (c == '\\' && TakeEndOf(q, name)) return;
    WriteVerbatimInput(q, f, c, outrtf);
  }
}

void DropRestOfLine(CoreState& q) {
  for (int c = q.fTex.get(); c != kEnd; c = q.fTex.get()) {
    if (c == '\n') {
      q.fTex.unget();
      return;
    }
  }
}

}  // namespace

void CmdVerbatimLike(Conversion& q, int code) {
  if (!(code & kBeginFlag)) return;  // the end text ends the body; a stray \end has nothing to close
  code &= ~kBeginFlag;
  if (code < kVerbatimStar || code > kFileContentsStar) return;
  const VerbatimLike& env = kVerbatimLike[code];
  warning(q, StrFormat("%s at line %d %s", env.name, static_cast<int>(q.linenumber),
                       env.skip ? "skipped" : "read as verbatim text"),
          env.skip ? "environment skipped" : "environment read as verbatim text", env.name);
  std::string argument;
  for (int i = 0; i < env.optional; ++i) GetOptParam(q, argument, 1023);
  for (int i = 0; i < env.mandatory; ++i) GetParam(q, argument, 1023);
  if (env.drop_rest_of_line) DropRestOfLine(q);
  if (env.skip) {
    OutputBuffer dropped;
    OutVerbatimToEnd(q, dropped, env.name, 0);
    return;
  }
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontTypewriter);
  OutVerbatimToEnd(q, q.fRtf, env.name, 1);
  PopEnvironment(q, kLevelGroup);
}
