#include "document/footnotes.h"

#include <cstring>
#include <string_view>

#include "characters/document_language.h"
#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/reference_names.h"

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

// The reference of a slot's key and its label's target; null target for a
// label the document does not set (yet).
const LabelTarget* TargetOf(Conversion& q, size_t key, const Reference** ref) {
  const ReferenceState& r = q.refs;
  *ref = key < r.refs.size() ? &r.refs[key] : nullptr;
  if (*ref == nullptr) return nullptr;
  const auto found = r.numbers.find((*ref)->name);
  return found == r.numbers.end() ? nullptr : &found->second;
}

// The result of a modern \ref: its label's number, or "??", as LaTeX shows
// a reference to a label that does not exist.
void FillReference(Conversion& q, size_t key, std::string& out) {
  const Reference* ref;
  const LabelTarget* target = TargetOf(q, key, &ref);
  if (ref == nullptr) return;
  out = target == nullptr ? "??" : RtfName(target->number);
}

// What \autoref and \cref show before and after the number field.
void FillNamePrefix(Conversion& q, size_t key, std::string& out) {
  const Reference* ref;
  const LabelTarget* target = TargetOf(q, key, &ref);
  if (target != nullptr) out = ReferencePrefix(ref->style, *target);
}

void FillNameSuffix(Conversion& q, size_t key, std::string& out) {
  const Reference* ref;
  const LabelTarget* target = TargetOf(q, key, &ref);
  if (target != nullptr) out = ReferenceSuffix(ref->style, *target);
}

// Whether the RTF ends a paragraph (or a table cell or row) in `rtf`.
bool EndsParagraph(std::string_view rtf) {
  for (const char* word : {"\\par", "\\cell", "\\row", "\\sect"}) {
    const size_t n = std::strlen(word);
    for (size_t at = rtf.find(word); at != std::string_view::npos; at = rtf.find(word, at + 1)) {
      const bool escaped = at > 0 && rtf[at - 1] == '\\';
      const bool longer_word = at + n < rtf.size() && IsAsciiLetter(static_cast<unsigned char>(rtf[at + n]));
      if (!escaped && !longer_word) return true;
    }
  }
  return false;
}

// Whether a footnote stands before the current position in its paragraph.
// The RTF after the footnote is looked at once: what was found free of a
// paragraph end is not searched again at the next label.
bool FootnoteBeforeInParagraph(Conversion& q) {
  size_t& from = q.refs.footnote_end;
  const std::string_view rtf = q.fRtf.bytes();
  if (from == static_cast<size_t>(-1)) return false;
  if (from > rtf.size() || EndsParagraph(rtf.substr(from))) {
    from = static_cast<size_t>(-1);
    return false;
  }
  from = rtf.size();
  return true;
}

// A modern bookmark holds the number of what it labels as hidden text,
// which a REF field to it shows.  LibreOffice drops a bookmark that holds
// nothing at the end of a paragraph, and ends one a character early after
// a footnote in the same paragraph: a hidden zero-width space keeps the
// bookmark there and its number whole.
void WriteModernLabel(Conversion& q, const std::string& text, const std::string& name,
                      const LabelTarget& target) {
  q.refs.numbers.emplace(text, target);
  const bool after_footnote = FootnoteBeforeInParagraph(q);
  std::string held = RtfName(target.number);
  if (held.empty()) held += "\\u8203?";
  if (after_footnote) held += "\\u8203?";
  q.fRtf.put(StrFormat("{\\*\\bkmkstart %s}", name.c_str()));
  q.fRtf.put("{\\v " + held + "}");
  q.fRtf.put(StrFormat("{\\*\\bkmkend %s}", name.c_str()));
}

// A modern \ref shows its label's number, filled in at the end; a \pageref
// shows "?" until the word processor updates it.  Only the page is beyond
// the converter's knowledge, so only \pageref warns here.
//
// The kin of \ref write the same field, with what they show around the
// number outside it (so that the word processor's update of the field keeps
// it): \eqref's parentheses, and the name of the label's kind for \autoref
// and \cref, filled in at the end with the number.
void WriteModernReference(Conversion& q, int code, const std::string& text, const std::string& name,
                          int line) {
  ReferenceState& r = q.refs;
  r.refs.push_back(Reference{text, line, code == kRefPage, code});
  const size_t key = r.refs.size() - 1;
  if (code != kRefPage) {
    const bool named = code == kRefAuto || code == kRefClever || code == kRefCleverCap;
    if (code == kRefEquation) q.fRtf.put('(');
    if (named) ReserveLateText(q, FillNamePrefix, key);
    q.fRtf.put(StrFormat("{\\field{\\*\\fldinst {\\f0\\lang1024  REF %s }}", name.c_str()));
    q.fRtf.put("{\\fldrslt {\\f0\\lang1024 ");
    ReserveLateText(q, FillReference, key);
    q.fRtf.put("}}}");
    if (named) ReserveLateText(q, FillNameSuffix, key);
    if (code == kRefEquation) q.fRtf.put(')');
  } else {
    warning(q, StrFormat("\\pageref{%s} unpredictable at line %d", text.c_str(), line),
            "unpredictable reference", "pageref");
    q.fRtf.put(StrFormat("{\\field{\\*\\fldinst {\\f0\\lang1024  PAGEREF %s \\\\* MERGEFORMAT }}",
                         name.c_str()));
    q.fRtf.put("{\\fldrslt {\\f0\\lang1024 ?}}}");
  }
}

}  // namespace

void SetLabelNumber(Conversion& q, const std::string& number, const char* kind, const std::string& title) {
  q.refs.current = LabelTarget{number, kind, title};
}

std::string StepCounterWithin(int& value, std::string& counted_within, const std::string& within) {
  if (within != counted_within) {
    counted_within = within;
    value = 0;
  }
  ++value;
  const std::string number = StrFormat("%d", value);
  return within.empty() ? number : within + "." + number;
}

std::string NextNumberInChapter(Conversion& q, ChapterCounter& counter) {
  const bool by_chapter = q.cls.report || q.cls.book;
  return StepCounterWithin(counter.value, counter.chapter,
                           by_chapter ? q.titles.thechapter : std::string());
}

void SetLabelAhead(Conversion& q, const std::string& name, const LabelTarget& target) {
  if (!q.refs.labels_ahead.insert(name).second) return;
  WriteModernLabel(q, name, RtfName(name), target);
}

void ForgetLabelsAhead(Conversion& q) { q.refs.labels_ahead.clear(); }

void OpenLabelScope(Conversion& q) { q.refs.scopes.push_back(q.refs.current); }

void CloseLabelScope(Conversion& q) {
  ReferenceState& r = q.refs;
  if (r.scopes.empty()) return;
  r.current = std::move(r.scopes.back());
  r.scopes.pop_back();
}

void ReportMissingLabels(Conversion& q) {
  if (!IsModern(q)) return;
  const ReferenceState& r = q.refs;
  for (const Reference& ref : r.refs) {
    if (r.numbers.count(ref.name) != 0) continue;
    warning(q, StrFormat("\\%s{%s} at line %d: no \\label{%s} in the document",
                         ReferenceCommand(ref.style), ref.name.c_str(), ref.line, ref.name.c_str()));
  }
}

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
  CmdSetFont(q, 1);
  CmdFontSize(q, text_size);
  q.fRtf.put(footnote_mark);

  // The footnote: its own mark, then the converted text.
  PushEnvironment(q, kLevelFootnote);
  q.fRtf.put("\\footnote \\pard\\plain\\qj \\lang");
  if (IsModern(q)) {
    PutLanguageCode(q);
  } else {
    q.fRtf.put("1031");
  }
  q.fRtf.put_pieces("{\\up", foot_ref_upsize);
  CmdSetFont(q, 1);
  CmdFontSize(q, 14);
  q.fRtf.put_pieces(footnote_mark, "}{");
  CmdSetFont(q, 1);
  CmdFontSize(q, 16);
  OpenLabelScope(q);
  SetLabelNumber(q, number, kind);
  // The footnote's text is a paragraph of its own, with no footnote in it.
  q.refs.footnote_end = static_cast<size_t>(-1);
  Convert(q);
  CloseLabelScope(q);
  q.fRtf.put('}');
  PopEnvironment(q, kLevelFootnote);
  PopEnvironment(q, kLevelFootnote);
  q.refs.footnote_end = q.fRtf.tell();
}

void CmdLabel(Conversion& q, int code) {
  if (code < 1 || code > kRefCleverCap) return;
  std::string text;
  GetParam(q, text, 499);
  const std::string name = RtfName(text);
  const int line = static_cast<int>(q.linenumber);
  if (code == 1) {
    if (IsModern(q)) {
      if (q.refs.labels_ahead.count(text) == 0) WriteModernLabel(q, text, name, q.refs.current);
    } else {
      q.fRtf.put_pieces("{\\*\\bkmkstart ", name.c_str(), "}{\\*\\bkmkend ", name.c_str(), "}");
    }
    // The bookmark shows nothing: the text goes on as if it were not there.
    SkipBlanksAfterLabel(q);
    return;
  }
  // A reference shows its field result, so the blank after it separates
  // words and stays for the scanner.
  if (IsModern(q)) {
    WriteModernReference(q, code, text, name, line);
  } else if (code == 2) {
    warning(q, StrFormat("\\ref{%s} unpredictable at line %d", text.c_str(), line),
            "unpredictable reference", "ref");
    q.fRtf.put_pieces("{\\field{\\*\\fldinst {\\f0\\lang1024  REF ", name.c_str(), " }}");
    q.fRtf.put_pieces("{\\fldrslt {\\f0\\lang1024  REF[", name.c_str(), "]}}}");
  } else {
    warning(q, StrFormat("\\pageref{%s} unpredictable at line %d", text.c_str(), line),
            "unpredictable reference", "pageref");
    q.fRtf.put_pieces("{\\field{\\*\\fldinst {\\f0\\lang1024  PAGEREF ", name.c_str(),
                      " \\\\* MERGEFORMAT }}");
    q.fRtf.put_pieces("{\\fldrslt {\\f0\\lang1024  PAGEREF[", name.c_str(), "]}}}");
  }
}
