// Labels and references of the modern RTF: a bookmark holds, as hidden text,
// the number of what its \label labels (the innermost numbered heading,
// item, footnote, equation or caption), which LibreOffice's REF fields show;
// a \ref's result holds that number already, filled in when the RTF is
// written out, so that a label further on serves as well.
#include <cstring>
#include <string>
#include <string_view>

#include "conversion.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/utf8.h"
#include "document/reference_names.h"
#include "document/reference_writer.h"
#include "document/references.h"

namespace {

// The RTF text of a number: as its name is written, but for the characters
// above ASCII of a \tag that shows a symbol (\tag{$\star$}), which are
// their RTF escapes.  A byte of no UTF-8 character stays as it is.
std::string RtfNumber(const std::string& number) {
  if (!HasEightBitBytes(number) || !IsValidUtf8(number)) return RtfName(number);
  std::string out;
  for (size_t i = 0; i < number.size();) {
    const unsigned char c = static_cast<unsigned char>(number[i]);
    if (c < 0x80) {
      out += RtfName(std::string(1, static_cast<char>(c)));
      ++i;
      continue;
    }
    const Utf8Char ch = DecodeUtf8(std::string_view(number).substr(i));
    out += RtfOfCharacter(ch.code);
    i += ch.length;
  }
  return out;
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
  out = target == nullptr ? "??" : RtfNumber(target->number);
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
  std::string held = RtfNumber(target.number);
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
    PutReferenceInstruction(q, name);
    q.fRtf.put("{\\fldrslt {\\f0\\lang1024 ");
    ReserveLateText(q, FillReference, key);
    q.fRtf.put("}}}");
    if (named) ReserveLateText(q, FillNameSuffix, key);
    if (code == kRefEquation) q.fRtf.put(')');
  } else {
    WarnUnpredictable(q, "pageref", text, line);
    PutPageReference(q, name, "?");
  }
}

// A label that a display set ahead writes nothing again where it stands.
void PutModernLabel(Conversion& q, const std::string& text, const std::string& name) {
  if (q.refs.labels_ahead.count(text) == 0) WriteModernLabel(q, text, name, q.refs.current);
}

// A warning for every \ref and \pageref whose label the document never set.
void WarnAboutMissingLabels(Conversion& q) {
  const ReferenceState& r = q.refs;
  for (const Reference& ref : r.refs) {
    if (r.numbers.count(ref.name) != 0) continue;
    warning(q, StrFormat("\\%s{%s} at line %d: no \\label{%s} in the document",
                         ReferenceCommand(ref.style), ref.name.c_str(), ref.line, ref.name.c_str()));
  }
}

}  // namespace

void SetLabelAhead(Conversion& q, const std::string& name, const LabelTarget& target) {
  if (!q.refs.labels_ahead.insert(name).second) return;
  WriteModernLabel(q, name, RtfName(name), target);
}

const ReferenceWriter kModernReferences = {
    .label = PutModernLabel,
    .reference = WriteModernReference,
    .end_of_run = WarnAboutMissingLabels,
};
