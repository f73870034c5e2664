#include "document/footnotes.h"

#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

// A label as it may stand in RTF text: backslashes and braces escaped, so
// that no label can open, close or start anything in the output.
std::string RtfName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

// The blanks after \label, and one line end (counted): the bookmark shows
// nothing, so the text goes on as if the command were not there.
void SkipBlanksAfterLabel(Conversion& q) {
  for (;;) {
    const int c = ReadRequiredCounted(q);
    if (c == ' ') continue;
    if (c == '\n') {
      q.InputLineEmpty = 1;
    } else {
      q.fTex.unget();
    }
    return;
  }
}

}  // namespace

void CmdFootNote(Conversion& q, int) {
  const int c = ReadRequired(q);
  q.fTex.unget();
  if (c == '[') {
    std::string number;  // the word processor numbers the footnote itself
    GetOptParam(q, number, 254);
  }
  const int L = q.iEnvCount;
  const int text_ref_upsize = q.curr_fontsize[L] * 6 / 20;
  const int foot_ref_upsize = q.cls.fontsize * 6 / 20;
  const int mode = q.environ_mode[L];
  const char* footnote_mark = (mode == kLevelTitle || mode == kLevelAuthor) ? "*" : "\\chftn";
  const int text_size = q.curr_fontsize[L];

  // The mark in the text.
  PushEnvironment(q, kLevelFootnote);
  q.fRtf.put(StrFormat("\\up%d", text_ref_upsize));
  CmdSetFont(q, 1);
  CmdFontSize(q, text_size);
  q.fRtf.put(footnote_mark);

  // The footnote: its own mark, then the converted text.
  PushEnvironment(q, kLevelFootnote);
  q.fRtf.put("\\footnote \\pard\\plain\\qj \\lang1031");
  q.fRtf.put(StrFormat("{\\up%d", foot_ref_upsize));
  CmdSetFont(q, 1);
  CmdFontSize(q, 14);
  q.fRtf.put(StrFormat("%s}{", footnote_mark));
  CmdSetFont(q, 1);
  CmdFontSize(q, 16);
  Convert(q);
  q.fRtf.put('}');
  PopEnvironment(q, kLevelFootnote);
  PopEnvironment(q, kLevelFootnote);
}

void CmdLabel(Conversion& q, int code) {
  if (code < 1 || code > 3) return;
  std::string text;
  GetParam(q, text, 499);
  const std::string name = RtfName(text);
  const int line = static_cast<int>(q.linenumber);
  if (code == 1) {
    q.fRtf.put(StrFormat("{\\*\\bkmkstart %s}{\\*\\bkmkend %s}", name.c_str(), name.c_str()));
    // The bookmark shows nothing: the text goes on as if it were not there.
    SkipBlanksAfterLabel(q);
    return;
  }
  // A reference shows its field result, so the blank after it separates
  // words and stays for the scanner.
  if (code == 2) {
    warning(q, StrFormat("\\ref{%s} unpredictable at line %d", text.c_str(), line));
    q.fRtf.put(StrFormat("{\\field{\\*\\fldinst {\\f0\\lang1024  REF %s }}", name.c_str()));
    q.fRtf.put(StrFormat("{\\fldrslt {\\f0\\lang1024  REF[%s]}}}", name.c_str()));
  } else {
    warning(q, StrFormat("\\pageref{%s} unpredictable at line %d", text.c_str(), line));
    q.fRtf.put(StrFormat("{\\field{\\*\\fldinst {\\f0\\lang1024  PAGEREF %s \\\\* MERGEFORMAT }}",
                         name.c_str()));
    q.fRtf.put(StrFormat("{\\fldrslt {\\f0\\lang1024  PAGEREF[%s]}}}", name.c_str()));
  }
}
