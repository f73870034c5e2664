#include "document/letters.h"

#include "characters/document_language.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

// Text right after a control word: a blank ends the word, unless the text
// begins with a control word or a group of its own.
std::string AfterControlWord(const std::string& text) {
  const bool delimited = !text.empty() && (text[0] == '\\' || text[0] == '{');
  return delimited ? text : " " + text;
}

// One of the letter's text paragraphs: the braced argument that follows,
// converted with the alignment `a`, between two paragraph restarts.  The
// level's own letter is kept in `saved` meanwhile and comes back after.
void LetterParagraph(Conversion& q, char& saved, char a, bool with_date) {
  const int L = q.iEnvCount;
  const size_t start = q.fRtf.tell();
  saved = q.alignment[L];
  q.alignment[L] = a;
  q.fRtf.put(StrFormat("\n\r\\par\\pard\\q%c ", a));
  Convert(q);
  q.alignment[L] = saved;
  // The date after the address, as the target writes it.
  if (with_date) q.fRtf.put("\\par" + AfterControlWord(q.writer->language->today(q)));
  q.fRtf.put(StrFormat("\n\r\\par\\pard\\q%c ", q.alignment[L]));
  // What the preamble's \address writes is the letter's, not a leftover.
  if (q.bInDocument == 0) q.cls.preamble_kept.emplace_back(start, q.fRtf.tell());
}

}  // namespace

// Only the letter's own code opens its level; the recipient argument after
// \begin{letter} is converted by the scanner as a group of the letter.
void CmdLetter(Conversion& q, int code) {
  if (code & kBeginFlag) {
    if ((code & ~kBeginFlag) == kLevelLetter) PushEnvironment(q, kLevelLetter);
  } else {
    PopEnvironment(q, code);
  }
}

void CmdAddress(Conversion& q, int) { LetterParagraph(q, q.letters.address_alignment, 'r', true); }

void CmdSignature(Conversion& q, int) { LetterParagraph(q, q.letters.signature_alignment, 'r', false); }

void CmdOpening(Conversion& q, int) { LetterParagraph(q, q.letters.opening_alignment, 'l', false); }

void CmdClosing(Conversion& q, int) { LetterParagraph(q, q.letters.closing_alignment, 'l', false); }

// The postscript is ordinary text after the command.
void CmdPs(Conversion&, int) {}
