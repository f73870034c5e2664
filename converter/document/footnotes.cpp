#include "document/footnotes.h"

#include "characters/document_language.h"
#include "characters/font_state.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "document/references.h"

namespace {

// The footnote's mark in the text and its text: the braced argument that
// follows, converted as it is read, or a text read before.
void PutFootnote(Conversion& q, const std::string* text) {
  const int L = q.iEnvCount;
  const int text_ref_upsize = q.curr_fontsize[L] * 6 / 20;
  const int foot_ref_upsize = q.cls.fontsize * 6 / 20;
  const int mode = q.environ_mode[L];
  const bool starred = mode == kLevelTitle || mode == kLevelAuthor;
  const char* footnote_mark = starred ? "*" : "\\chftn";
  // The word processor numbers the footnotes it marks; a \label in the text
  // names that number.
  const std::string number = starred ? "*" : std::to_string(++q.refs.footnotes);
  const char* kind = starred ? "" : "footnote";
  const int text_size = q.curr_fontsize[L];

  // The mark in the text.
  PushEnvironment(q, kLevelFootnote);
  q.fRtf.put_pieces("\\up", text_ref_upsize);
  CmdSetFont(q, kFontRoman);
  CmdFontSize(q, text_size);
  q.fRtf.put(footnote_mark);

  // The footnote: its own mark, then the converted text.
  PushEnvironment(q, kLevelFootnote);
  q.fRtf.put("\\footnote \\pard\\plain\\qj \\lang");
  q.writer->language->put_code(q);
  q.fRtf.put_pieces("{\\up", foot_ref_upsize);
  CmdSetFont(q, kFontRoman);
  CmdFontSize(q, kSizeScriptsize);
  q.fRtf.put_pieces(footnote_mark, "}{");
  CmdSetFont(q, kFontRoman);
  CmdFontSize(q, kSizeFootnotesize);
  OpenLabelScope(q);
  SetLabelNumber(q, number, kind);
  // The footnote's text is a paragraph of its own, with no footnote in it.
  q.refs.footnote_end = static_cast<size_t>(-1);
  if (text != nullptr) {
    ConvertString(q, *text);
  } else {
    Convert(q);
  }
  CloseLabelScope(q);
  q.fRtf.put('}');
  PopEnvironment(q, kLevelFootnote);
  PopEnvironment(q, kLevelFootnote);
  q.refs.footnote_end = q.fRtf.tell();
}

}  // namespace

void CmdFootNote(Conversion& q, int) {
  const int c = ReadRequired(q);
  q.fTex.unget();
  if (c == '[') {
    std::string number;  // the word processor numbers the footnote itself
    GetOptParam(q, number, 254);
  }
  PutFootnote(q, nullptr);
}

void CmdMarginNote(Conversion& q, int) {
  std::string left;  // the text for a left margin (two-sided documents)
  GetOptParam(q, left, 1 << 30);
  std::string text;
  GetParam(q, text, 1 << 30);
  PutFootnote(q, &text);
}
