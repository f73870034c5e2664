/*
 * Reads the label of \label and the reference commands, then hands it to the target's
 * ReferenceWriter, which writes the RTF. What a \label names is held in q.refs.current:
 * SetLabelNumber replaces it as numbered things begin, and the scope functions save and restore it
 * around nested ones. The counter functions make the numbers, and the remaining helpers write RTF
 * pieces that both targets use.
 */
#include "document/references.h"

#include "conversion.h"
#include "core/current_input.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/reference_writer.h"

namespace {

// The blanks after \label, and one line end (counted): the bookmark shows
// nothing, so the text goes on as if the command were not there.
void SkipBlanksAfterLabel(Conversion& q) {
  for (;;) {
    const int c = ReadRequiredCounted(q);
    if (c == ' ') continue;
    if (c == '\n') {
      q.InputLineEmpty = 1;
    } else {
      // The character that ended the skip belongs to the text and is put back to be read again.
      q.fTex.unget();
    }
    return;
  }
}

}  // namespace

// Escaping goes byte by byte, so "a{b" becomes "a\{b" and UTF-8 bytes pass unchanged.
std::string RtfName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

void WarnUnpredictable(Conversion& q, const char* command, const std::string& label, int line) {
  warning(q, StrFormat("\\%s{%s} unpredictable at line %d", command, label.c_str(), line),
          "unpredictable reference", command);
}

// The \field group is left open: the caller must write the \fldrslt group and then one more
// closing brace.
void PutReferenceInstruction(Conversion& q, const std::string& name) {
  q.fRtf.put_pieces("{\\field{\\*\\fldinst {\\f0\\lang1024  REF ", name.c_str(), " }}");
}

void PutPageReference(Conversion& q, const std::string& name, const char* result) {
  q.fRtf.put_pieces("{\\field{\\*\\fldinst {\\f0\\lang1024  PAGEREF ", name.c_str(),
                    " \\\\* MERGEFORMAT }}");
  q.fRtf.put_pieces("{\\fldrslt {\\f0\\lang1024 ", result, "}}}");
}

void SetLabelNumber(Conversion& q, const std::string& number, const char* kind, const std::string& title) {
  q.refs.current = LabelTarget{number, kind, title};
}

// With `value` 4 counted in "1", a call within "2" resets to 0, steps to 1 and gives "2.1"; the
// next gives "2.2".
std::string StepCounterWithin(int& value, std::string& counted_within, const std::string& within) {
  if (within != counted_within) {
    counted_within = within;
    value = 0;
  }
  ++value;
  const std::string number = std::to_string(value);
  return within.empty() ? number : within + "." + number;
}

// Outside report and book the chapter is empty, so the count runs on through the document.
std::string NextNumberInChapter(Conversion& q, ChapterCounter& counter) {
  const bool by_chapter = q.cls.report || q.cls.book;
  return StepCounterWithin(counter.value, counter.chapter,
                           by_chapter ? q.titles.thechapter : std::string());
}

// Steps copies, so the next NextNumberInChapter gives this same number if the chapter stays the
// same.
std::string PeekNumberInChapter(const Conversion& q, const ChapterCounter& counter) {
  int value = counter.value;
  std::string within = counter.chapter;
  const bool by_chapter = q.cls.report || q.cls.book;
  return StepCounterWithin(value, within, by_chapter ? q.titles.thechapter : std::string());
}

void ForgetLabelsAhead(Conversion& q) { q.refs.labels_ahead.clear(); }

void OpenLabelScope(Conversion& q) { q.refs.scopes.push_back(q.refs.current); }

// Without an open scope the current target stays as it is.
void CloseLabelScope(Conversion& q) {
  ReferenceState& r = q.refs;
  if (r.scopes.empty()) return;
  r.current = std::move(r.scopes.back());
  r.scopes.pop_back();
}

void ReportMissingLabels(Conversion& q) { q.writer->references->end_of_run(q); }

void CmdLabel(Conversion& q, int code) {
  if (code < kSetLabel || code > kRefCleverCap) return;
  std::string text;
  GetParam(q, text, 499);
  // The writer gets both forms: the raw text identifies the label in lookups and warnings, the
  // escaped name goes into the RTF.
  const std::string name = RtfName(text);
  const int line = static_cast<int>(q.linenumber);
  if (code == kSetLabel) {
    q.writer->references->label(q, text, name);
    // The bookmark shows nothing: the text goes on as if it were not there.
    SkipBlanksAfterLabel(q);
    return;
  }
  // A reference shows its field result, so the blank after it separates
  // words and stays for the scanner.
  q.writer->references->reference(q, code, text, name, line);
}
