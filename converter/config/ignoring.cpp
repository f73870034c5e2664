#include "config/ignoring.h"

#include <string>

#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/tables.h"
#include "core/text.h"
#include "macros/expansion.h"

namespace {

constexpr int kArgumentSize = 1023;

// A line feed skipped inside a definition starts a new input line, as it
// would for the scanner.
int ReadDefinitionByte(CoreState& q) {
  const int c = ReadRequiredCounted(q);
  if (c == '\n') q.InputLineEmpty = 1;
  return c;
}

bool IsKnownParameterCode(int code) {
  const int optional = code / 10;
  const int mandatory = code % 10;
  return code > 0 && optional <= 2 && mandatory <= 3;
}

constexpr int kMatched = -2;  // never a byte

// Compares the input after a backslash with `marker`.  With `loose_end`,
// blanks, tabs and one line feed may stand between "end" and the brace.
// On a mismatch the byte that differs is returned for the caller to treat
// as ordinary input (a backslash there starts no new comparison); kMatched
// when the whole marker was read.
int CompareMarker(CoreState& q, const std::string& marker, bool loose_end) {
  bool line_feed_seen = false;
  for (size_t i = 0; i < marker.size(); ++i) {
    int c = ReadRequiredCounted(q);
    if (loose_end && marker[i] == '{' && i == 3) {
      while (c == ' ' || c == '\t' || (c == '\n' && !line_feed_seen)) {
        if (c == '\n') line_feed_seen = true;
        c = ReadRequiredCounted(q);
      }
    }
    if (c != static_cast<unsigned char>(marker[i])) return c;
  }
  return kMatched;
}

// Skips input up to and including a backslash followed by `marker`; comment
// lines do not count, and every line feed is counted.
void SkipToMarker(CoreState& q, const std::string& marker, bool loose_end) {
  for (;;) {
    int c = ReadRequiredCounted(q);
    if (c == '\\') {
      c = CompareMarker(q, marker, loose_end);
      if (c == kMatched) return;
    }
    if (c == '%') IgnoreTo(q, '\n');
  }
}

// Under -k: the length of "end{name}" or "begin{name}" standing at `p` of
// the input (blanks, tabs and one line end allowed before the brace after
// "end"), or 0.
size_t MarkerAt(const std::string& text, size_t p, const char* word, const std::string& name) {
  const size_t start = p;
  const size_t n = std::char_traits<char>::length(word);
  if (text.compare(p, n, word) != 0) return 0;
  p += n;
  bool line_end = false;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || (text[p] == '\n' && !line_end))) {
    if (text[p] == '\n') line_end = true;
    ++p;
  }
  const std::string braced = "{" + name + "}";
  if (text.compare(p, braced.size(), braced) != 0) return 0;
  return p + braced.size() - start;
}

// Under -k an environment skipped whole ends at its own \end: one of the same
// name inside it (a minipage in a minipage) is counted, as LaTeX counts it,
// where the exact rules end at the first \end.
void SkipNestedEnvironment(CoreState& q, const std::string& name) {
  int depth = 1;
  for (;;) {
    const int c = ReadRequiredCounted(q);
    if (c == '%') IgnoreTo(q, '\n');
    if (c != '\\') continue;
    const std::string& text = q.fTex.text();
    const size_t p = q.fTex.position();
    size_t n = MarkerAt(text, p, "end", name);
    const int step = n > 0 ? -1 : (n = MarkerAt(text, p, "begin", name)) > 0 ? 1 : 0;
    for (size_t i = 0; i < n; ++i) ReadCounted(q);
    depth += step;
    if (depth == 0) return;
  }
}

const char* SkippedEnvironment(int code) {
  switch (code) {
    case kSkipFigure: return "figure";
    case kSkipMinipage: return "minipage";
    case kSkipFigureStar: return "figure*";
    case kSkipBibliography: return "thebibliography";
    default: return nullptr;
  }
}

// Under -k: a whole skipped environment, or a stray \end of one (which the
// exact rules take for a begin and skip the input after it to the next
// \end).  True when it was handled.
bool KeptSkip(Conversion& q, int code) {
  const char* name = SkippedEnvironment(code & ~kBeginFlag);
  if (name == nullptr) return false;
  if (code & kBeginFlag) {
    SkipNestedEnvironment(q, name);
  } else {
    warning(q, StrFormat("\\end{%s} at line %d closes no open environment, skipped", name,
                         static_cast<int>(q.linenumber)),
            "\\end without its \\begin skipped", name);
  }
  return true;
}

// With macros of the document's own, one of them may hold the \end: the
// environment is skipped with them expanded.  True when it was.
bool ExpandedSkip(Conversion& q, int code) {
  const char* name = SkippedEnvironment(code & ~kBeginFlag);
  if (!q.DocumentMacros || name == nullptr || !(code & kBeginFlag)) return false;
  SkipExpandedEnvironment(q, name);
  return true;
}

}  // namespace

void CmdIgnore(Conversion&, int) {}

void CmdIgnoreParameter(Conversion& q, int code) {
  if (!IsKnownParameterCode(code)) return;
  std::string argument;
  for (int i = 0; i < code / 10; ++i) GetOptParam(q, argument, kArgumentSize);
  for (int i = 0; i < code % 10; ++i) GetParam(q, argument, kArgumentSize);
}

void IgnoreNewCmd(Conversion& q, int) {
  const int c = ReadRequired(q);
  q.fTex.unget();
  if (c == '\\') {
    CmdIgnoreDef(q, 0);
  } else {
    CmdIgnoreParameter(q, kTwoArgs);
  }
}

void CmdIgnoreDef(Conversion& q, int) {
  warning(q, "\\def not interpreted by quillet\n    use program 'unfurl' to expand (some] in-line macros",
          "macro definition skipped", "def");
  int c;
  do {
    c = ReadDefinitionByte(q);
  } while (c != '{');
  int depth = 1;
  while (depth > 0) {
    c = ReadDefinitionByte(q);
    if (c == '{') ++depth;
    if (c == '}') --depth;
  }
}

void CmdIgnoreLet(Conversion& q, int) {
  int backslashes = 0;
  while (backslashes < 2) {
    const int c = ReadDefinitionByte(q);
    if (c == '\\') ++backslashes;
  }
  int c = ReadRequired(q);
  while (c == ' ') c = ReadRequired(q);
  while (c != ' ' && c != '\n') c = ReadRequired(q);
  q.fTex.unget();
}

void CmdIgnoreFigure(Conversion& q, int code) {
  if (ExpandedSkip(q, code)) return;
  if (q.KeepGoing && KeptSkip(q, code)) return;
  switch (code & ~kBeginFlag) {
    case kSkipFigure: SkipToMarker(q, "end{figure}", true); return;
    case kSkipMinipage: SkipToMarker(q, "end{minipage}", true); return;
    case kSkipFigureStar: SkipToMarker(q, "end{figure*}", true); return;
    default: numerror(q, 2);
  }
}

void CmdIgnoreEnvironment(Conversion& q, int code) {
  if (q.KeepGoing && KeptSkip(q, code)) return;
  if ((code & ~kBeginFlag) != kSkipBibliography) numerror(q, 2);
  SkipToMarker(q, "end{thebibliography}", false);
}

void CmdUnknownEnvir(Conversion& q, int code) {
  if (code == (kBeginFlag | kLevelUndefined)) {
    PushEnvironment(q, kLevelUndefined);
    q.hooks->end_paragraph(q);
  } else if (code == kLevelUndefined) {
    q.hooks->end_paragraph(q);
    PopEnvironment(q, kLevelUndefined);
  }
}
