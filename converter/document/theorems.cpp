#include "document/theorems.h"

#include "config/ignoring.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "characters/font_state.h"
#include "document/references.h"

namespace {

// The number text of a heading counter that a theorem counter is numbered
// within; "0" before the first such heading, as LaTeX prints it.
std::string WithinNumber(const Conversion& q, const std::string& within) {
  const TitleState& t = q.titles;
  const std::string* text = within == "part"            ? &t.thepart
                            : within == "chapter"       ? &t.thechapter
                            : within == "section"       ? &t.thesection
                            : within == "subsection"    ? &t.thesubsection
                            : within == "subsubsection" ? &t.thesubsubsection
                                                        : nullptr;
  if (text == nullptr) return "";
  return text->empty() ? "0" : *text;
}

// Steps the kind's counter and gives its number text.  A counter numbered
// within a heading starts anew when that heading's number has changed.
std::string StepCounter(Conversion& q, const TheoremKind& kind) {
  TheoremCounter& counter = q.theorems.counters[kind.counter];
  return StepCounterWithin(counter.value, counter.within_number, WithinNumber(q, counter.within));
}

// The optional argument right after a \begin: the note of a theorem, the
// title of a proof.  False when none follows.
bool ReadNote(Conversion& q, std::string& note) {
  const std::string& text = q.fTex.text();
  const size_t at = q.fTex.position();
  if (at >= text.size() || text[at] != '[') return false;
  GetOptParam(q, note, 999);
  return true;
}

// Opens the environment's level and paragraph, as an environment of no row
// does (so that -k closes it as one), and the label scope of its number.
void OpenTheoremLevel(Conversion& q) {
  CmdUnknownEnvir(q, kBeginFlag | kLevelUndefined);
  OpenLabelScope(q);
}

void CloseTheoremLevel(Conversion& q) {
  CloseLabelScope(q);
  CmdUnknownEnvir(q, kLevelUndefined);
}

// The bold lead: the title, the number, the note in parentheses (upright,
// not bold, as amsthm sets it) and the full stop.
void WriteTheoremLead(Conversion& q, const TheoremKind& kind, const std::string& number) {
  std::string note;
  const bool has_note = ReadNote(q, note);
  q.fRtf.put("{\\b ");
  ConvertString(q, kind.title);
  if (!number.empty()) q.fRtf.put(" " + number);
  q.fRtf.put('}');
  if (has_note) {
    q.fRtf.put(" (");
    ConvertString(q, note);
    q.fRtf.put(')');
  }
  q.fRtf.put("{\\b .} ");
}

void BeginTheorem(Conversion& q, const TheoremKind& kind) {
  OpenTheoremLevel(q);
  const std::string number = kind.numbered ? StepCounter(q, kind) : std::string();
  if (kind.numbered) SetLabelNumber(q, number, "theorem", kind.title);
  WriteTheoremLead(q, kind, number);
  if (!kind.upright) CmdSetFont(q, kFontItalic);
  q.IgnoreSpaces = 1;
}

}  // namespace

void CmdNewTheorem(Conversion& q, int) {
  TheoremKind kind;
  const int c = ReadRequired(q);
  if (c == '*') {
    kind.numbered = false;
  } else {
    q.fTex.unget();
  }
  std::string name, shared, within;
  GetParam(q, name, 99);
  GetOptParam(q, shared, 99);
  GetParam(q, kind.title, 199);
  GetOptParam(q, within, 99);
  kind.upright = q.theorems.upright_style;
  kind.counter = shared.empty() ? name : shared;
  if (shared.empty() && kind.numbered) q.theorems.counters[name] = TheoremCounter{0, within, ""};
  q.theorems.kinds[name] = kind;
}

void CmdTheoremStyle(Conversion& q, int) {
  std::string style;
  GetParam(q, style, 99);
  q.theorems.upright_style = style == "definition" || style == "remark";
}

int TheoremEnvironment(Conversion& q, const std::string& name, int code) {
  const auto found = q.theorems.kinds.find(name);
  if (found == q.theorems.kinds.end()) return 0;
  if (code & kBeginFlag) {
    BeginTheorem(q, found->second);
  } else {
    CloseTheoremLevel(q);
  }
  return 1;
}

void CmdProof(Conversion& q, int code) {
  if (code & kBeginFlag) {
    OpenTheoremLevel(q);
    std::string title;
    q.fRtf.put("{\\i ");
    if (ReadNote(q, title)) {
      ConvertString(q, title);
    } else {
      q.fRtf.put("Proof");
    }
    q.fRtf.put(".} ");
    q.IgnoreSpaces = 1;
    return;
  }
  // The end-of-proof square (U+25A1), a blank after the last word.
  const std::string_view written = q.fRtf.bytes().substr(0, q.fRtf.tell());
  if (written.empty() || written.back() != ' ') q.fRtf.put(' ');
  q.fRtf.put("\\u9633?");
  CloseTheoremLevel(q);
}
