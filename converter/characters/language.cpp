#include "characters/language.h"

#include "characters/document_language.h"
#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

// One French abbreviation: what stands before the raised group at the
// current size, and the raised letters.
struct Abbreviation {
  const char* before;
  const char* raised;
};

// The abbreviations from kFrenchIer to kFrenchQuarto, in that order; \fup
// raises its converted argument instead.
const Abbreviation kAbbreviations[] = {
    {"", "er"},  {"", "re"},  {"", "ers"}, {"", "res"}, {"", "e"},   {"", "es"},
    {"", "o"},   {"n", "o"},  {"n", "os"}, {"N", "o"},  {"N", "os"}, {"1", "o"},
    {"2", "o"},  {"3", "o"},  {"4", "o"},
};

// Opens the raised group: a level of its own whose size above 14 half-points
// shrinks to three quarters, lifted by about 0.3 of that size.
void BeginRaised(Conversion& q) {
  PushEnvironment(q, kLevelGroup);
  int& size = q.curr_fontsize[q.iEnvCount];
  size = RaisedSize(size);
  q.fRtf.put_pieces("\\fs", size, "\\up", ScaledSize(size, 0.3), " ");
}

void EndRaised(Conversion& q) { PopEnvironment(q, kLevelGroup); }

// The bytes the scanner gives a meaning of their own (groups, commands, line
// ends, comments, formulas, ties, 8-bit characters): after a double quote
// they are left to the scanner rather than copied raw into the RTF.
bool LeaveToScanner(int c) {
  switch (c) {
    case '\\': case '{': case '}': case '\n': case '\r': case '%': case '$':
    case '&': case '~': case '^': case '_': case 4:
      return true;
    default:
      return c >= 128;
  }
}

}  // namespace

void CmdFrenchAbbrev(Conversion& q, int code) {
  const bool fixed = code >= kFrenchIer && code <= kFrenchQuarto;
  if (fixed) q.fRtf.put(kAbbreviations[code - kFrenchIer].before);
  BeginRaised(q);
  if (fixed) {
    q.fRtf.put(kAbbreviations[code - kFrenchIer].raised);
  } else if (code == kFrenchFup) {
    std::string fuptext;
    GetParam(q, fuptext, 127);
    ConvertString(q, fuptext);
  }
  EndRaised(q);
}

void CmdSuperscript(Conversion& q, int) {
  std::string superscript;
  GetParam(q, superscript, 1022);
  BeginRaised(q);
  ConvertString(q, superscript);
  EndRaised(q);
}

void TranslateGerman(Conversion& q) {
  const int c = ReadRequired(q);
  switch (c) {
    case 'a': q.fRtf.put("\\'e4"); return;
    case 'o': q.fRtf.put("\\'f6"); return;
    case 'u': q.fRtf.put("\\'fc"); return;
    case 's': q.fRtf.put("\\'df"); return;
    case '\'': q.fRtf.put("\\ldblquote "); return;
    case '`': q.fRtf.put("\\rdblquote "); return;
    case '"': case '-': case '<': case '>': case '|': return;
    default: break;
  }
  // Any other character stands for itself without the quote.
  if (LeaveToScanner(c)) {
    q.fTex.unget();
  } else {
    q.fRtf.put(static_cast<char>(c));
  }
}

void DoubleQuote(Conversion& q) { q.writer->language->double_quote(q); }

void ClassicDoubleQuote(Conversion& q) {
  if (q.cls.GermanMode) {
    TranslateGerman(q);
  } else {
    q.fRtf.put('"');
  }
}

void GermanPrint(Conversion& q, int code) {
  switch (code) {
    case kGermanCk: q.fRtf.put("ck"); break;
    case kGermanGlqq: q.fRtf.put("\\ldblquote "); break;
    case kGermanGlq: q.fRtf.put("\\lquote "); break;
    case kGermanGrqq: q.fRtf.put("\\rdblquote "); break;
    case kGermanGrq: q.fRtf.put("\\rquote "); break;
    default: break;
  }
}
