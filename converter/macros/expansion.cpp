#include "macros/expansion.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "core/current_input.h"
#include "core/environments.h"
#include "core/level_codes.h"
#include "core/messages.h"
#include "core/tables.h"
#include "core/text.h"
#include "core/translate.h"
#include "macros/arguments.h"
#include "macros/conditionals.h"
#include "macros/definitions.h"

namespace {

// Limits of the expansion.  A document's macros nest a few deep and push a
// few bytes each; an expansion that keeps pushing while the input beneath
// it does not move on never ends, as TeX's would not.
constexpr uint64_t kExpansionsInARow = 1000000;
constexpr size_t kNestingLimit = 1000;
constexpr size_t kPushedBytesLimit = kTextLimit;
// The groups that expansions open count against the converter's levels and
// its level stack: the run stops before either is used up, naming the macro.
constexpr int kLevelsLeft = 4;

void StopExpansion(Conversion& q, const MacroDefinition& m, const char* problem, bool always_fatal) {
  const std::string text = StrFormat("macro \\%s at line %d %s", m.name.c_str(), static_cast<int>(q.linenumber), problem);
  if (!q.KeepGoing || always_fatal) error(q, text);
  warning(q, text + ": the call is dropped", "macro expansion stopped", m.name);
  q.fTex.DropPushed(q.fTex.lowest_with_tag(m.tag));
  m.stopped = true;
}

// Under -k, a call of a macro whose expansion was stopped before.
bool DroppedAsStopped(Conversion& q, const MacroDefinition& m) {
  if (!m.stopped) return false;
  warning(q, StrFormat("macro \\%s at line %d was stopped before: the call is dropped", m.name.c_str(),
                       static_cast<int>(q.linenumber)),
          "macro expansion stopped", m.name);
  return true;
}

void PushExpansion(Conversion& q, std::string text, const MacroDefinition& m) {
  if (text.empty()) return;
  q.fTex.push(std::move(text), m.at_letter, m.tag);
  if (q.fTex.pushes_in_a_row() > kExpansionsInARow) {
    const std::string problem = StrFormat("expands without end (more than %llu expansions without reading on)",
                                          static_cast<unsigned long long>(kExpansionsInARow));
    StopExpansion(q, m, problem.c_str(), false);
  } else if (q.fTex.depth() > kNestingLimit) {
    const std::string problem = StrFormat("nests its expansions more than %zu deep", kNestingLimit);
    StopExpansion(q, m, problem.c_str(), false);
  } else if (q.iEnvCount > kMaxLevels - kLevelsLeft || q.top / 2 > kStackPairs - kLevelsLeft) {
    StopExpansion(q, m, "nests groups deeper than the converter follows them", true);
  }
}

// A macro whose body calls or defines LaTeX internals that the document
// does not define is left unexpanded, as an unknown command: its name goes,
// its arguments stay as text (which the internal machinery it feeds, such as
// \maketitle's, would have shown).  True when m is such a macro (after a
// warning).
bool LeftUnexpanded(Conversion& q, const MacroDefinition& m) {
  for (const std::string& name : m.internals) {
    if (FindMacro(q, name) != nullptr) continue;
    warning(q, StrFormat("macro \\%s at line %d uses \\%s, one of LaTeX's internals that the document does not "
                         "define: not expanded, its arguments stay as text",
                         m.name.c_str(), static_cast<int>(q.linenumber), name.c_str()),
            "macro not expanded", m.name);
    return true;
  }
  return false;
}

bool IsName(const Token& t, const char* name) {
  return t.kind == TokenKind::kControlWord && t.text.compare(1, std::string::npos, name) == 0;
}

// After \begin or \end: the braced name of the environment; false (the
// token given back) when no brace follows.
bool ReadEnvironmentName(Conversion& q, TokenReader& r, std::string& name) {
  const Token open = r.NextNonBlank();
  if (open.kind != TokenKind::kBeginGroup) {
    r.GiveBack(open);
    return false;
  }
  if (!ReadGroupText(r, name)) numerror(q, 1);
  return true;
}

// Where a text is copied, the text of \begin{env} or \end{env} of an
// environment the document defined: \begingroup and its begin code (its
// arguments read), or its end code and \endgroup.
void EnvironmentText(Conversion& q, TokenReader& r, const MacroDefinition& env, bool begin, std::string& text) {
  if (begin) {
    std::string code;
    if (!MakeExpansion(q, env, r, code)) return;
    text = "\\begingroup";
    AppendText(text, code);
  } else {
    text = env.end_code;
    AppendText(text, "\\endgroup");
  }
}

void PushInCopy(Conversion& q, TokenReader& r, std::string text, const MacroDefinition& m) {
  if (ExpansionWithinLimit(q, m, text.size())) PushExpansion(q, std::move(text), m);
  r.set_state(TokenReader::State::kMidLine);
}

// Where a text is copied, \begin{name} or \end{name} of the document's
// environment `name` is expanded; true when it was.
bool ExpandEnvironmentInCopy(Conversion& q, TokenReader& r, const std::string& name, bool begin) {
  const MacroDefinition* env = FindMacroEnvironment(q, name);
  if (env == nullptr || LeftUnexpanded(q, *env)) return false;
  if (DroppedAsStopped(q, *env)) return true;
  std::string text;
  EnvironmentText(q, r, *env, begin, text);
  PushInCopy(q, r, std::move(text), *env);
  return true;
}

// Expands the control word t where a text is copied (the body of an \edef,
// a formula's source) instead of read by the scanner: a macro, or \begin
// and \end of a document environment.  True when t was expanded, or its
// call dropped.
bool ExpandInCopy(Conversion& q, const Token& t, TokenReader& r) {
  if (IsName(t, "begin") || IsName(t, "end")) {
    std::string name;
    if (!ReadEnvironmentName(q, r, name)) return false;
    if (ExpandEnvironmentInCopy(q, r, name, IsName(t, "begin"))) return true;
    r.GiveBack({TokenKind::kChar, "{" + name + "}"});
    return false;
  }
  const MacroDefinition* m = FindMacro(q, std::string_view(t.text).substr(1));
  if (m == nullptr) return false;
  if (DroppedAsStopped(q, *m)) return true;
  if (LeftUnexpanded(q, *m)) return false;
  std::string text;
  if (!m->alias.empty()) {
    // A copy names the command that \let gave the name's meaning.
    text = "\\" + m->alias;
  } else {
    MakeExpansion(q, *m, r, text);
  }
  PushInCopy(q, r, std::move(text), *m);
  return true;
}

// The tokens of a marker text ("$", "\]", "\end{equation}").
std::vector<std::string> MarkerTokens(const std::string& marker) {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < marker.size();) {
    size_t end = i + 1;
    if (marker[i] == '\\' && end < marker.size()) {
      ++end;
      if (IsAsciiLetter(marker[i + 1])) {
        while (end < marker.size() && IsAsciiLetter(marker[end])) ++end;
      }
    }
    tokens.push_back(marker.substr(i, end - i));
    i = end;
  }
  return tokens;
}

}  // namespace

bool ExpandWhereCopied(Conversion& q, const Token& t, TokenReader& r) { return ExpandInCopy(q, t, r); }

bool ExpansionWithinLimit(Conversion& q, const MacroDefinition& m, size_t size) {
  if (q.fTex.pushed_bytes() + size <= kPushedBytesLimit) return true;
  const std::string problem = StrFormat("makes the input grow beyond %zu MiB", kPushedBytesLimit >> 20);
  StopExpansion(q, m, problem.c_str(), false);
  return false;
}

int ExpandDocumentMacro(Conversion& q, std::string_view name, bool paragraph_after) {
  const MacroDefinition* m = FindMacro(q, name);
  if (m == nullptr) return ConditionalMark(q, name) ? 1 : 0;
  if (DroppedAsStopped(q, *m) || LeftUnexpanded(q, *m)) return 1;
  if (!m->alias.empty()) {
    // \let of one of the converter's commands: that command, as it was.
    DispatchCommand(q, m->alias);
    if (paragraph_after) q.hooks->empty_line(q, 0);
    return 1;
  }
  TokenReader r(q, paragraph_after ? TokenReader::State::kNewLine : TokenReader::State::kSkipBlanks);
  std::string text;
  if (!MakeExpansion(q, *m, r, text)) return 1;
  const bool reads_arguments = m->params > 0 || m->optional || !m->delimiters.empty();
  // The empty line after the name ends the paragraph after the expansion.
  if (paragraph_after && !reads_arguments) text += "\\par ";
  PushExpansion(q, std::move(text), *m);
  return 1;
}

int ExpandDocumentEnvironment(Conversion& q, const std::string& name, int code) {
  const MacroDefinition* env = FindMacroEnvironment(q, name);
  if (env == nullptr) return 0;
  if (DroppedAsStopped(q, *env)) return 1;
  // One that calls internals the document lacks is an unknown environment.
  if (!env->internals.empty() && LeftUnexpanded(q, *env)) return 0;
  if (code & kBeginFlag) {
    // The environment is a group, as \begin makes it in LaTeX: what the
    // begin code defines or switches on ends at \end.
    PushEnvironment(q, kLevelUndefined);
    TokenReader r(q, TokenReader::State::kMidLine);
    std::string text;
    if (MakeExpansion(q, *env, r, text)) PushExpansion(q, std::move(text), *env);
    return 1;
  }
  std::string text = env->end_code;
  AppendText(text, "\\endgroup");
  if (ExpansionWithinLimit(q, *env, text.size())) PushExpansion(q, std::move(text), *env);
  return 1;
}

std::string ExpandFully(Conversion& q, const std::string& text) {
  const int32_t line = q.linenumber;
  ScopedInput input(q, text);
  q.linenumber = line;  // the text holds no line end: messages name the definition's line
  TokenReader r(q, TokenReader::State::kMidLine);
  std::string out;
  bool after_control_word = false;
  for (;;) {
    const Token t = r.Next();
    if (t.kind == TokenKind::kEnd) break;
    if (IsName(t, "noexpand")) {
      AppendTokenAfter(out, r.Next(), after_control_word);
      continue;
    }
    if (t.kind == TokenKind::kControlWord && !IsName(t, "begin") && !IsName(t, "end") && ExpandInCopy(q, t, r)) {
      continue;
    }
    AppendTokenAfter(out, t, after_control_word);
  }
  return out;
}

void SkipExpandedEnvironment(Conversion& q, const std::string& name) {
  TokenReader r(q, TokenReader::State::kMidLine);
  int depth = 1;
  for (;;) {
    const Token t = r.Next();
    if (t.kind == TokenKind::kEnd) numerror(q, 1);
    const bool begin = IsName(t, "begin");
    std::string env;
    if (!begin && !IsName(t, "end")) {
      if (t.kind == TokenKind::kControlWord) ExpandInCopy(q, t, r);
    } else if (ReadEnvironmentName(q, r, env)) {
      // The skipped environment is counted, a document's own expanded.
      if (env == name) {
        depth += begin ? 1 : -1;
        if (depth == 0) return;
      } else {
        ExpandEnvironmentInCopy(q, r, env, begin);
      }
    }
  }
}

std::string CopyExpandedFormula(Conversion& q, const std::string& marker) {
  const std::vector<std::string> wanted = MarkerTokens(marker);
  TokenReader r(q, TokenReader::State::kMidLine);
  std::string out;
  bool after_control_word = false;
  // Where each of the last tokens begins in `out`, and its text.
  std::deque<std::pair<size_t, std::string>> last;
  for (;;) {
    Token t = r.Next();
    if (t.kind == TokenKind::kEnd) numerror(q, 1);
    if (t.kind == TokenKind::kControlWord && ExpandInCopy(q, t, r)) continue;
    const size_t start = out.size();
    AppendTokenAfter(out, t, after_control_word);
    last.emplace_back(start, std::move(t.text));
    if (last.size() > wanted.size()) last.pop_front();
    if (last.size() < wanted.size()) continue;
    bool match = true;
    for (size_t i = 0; i < wanted.size() && match; ++i) match = last[i].second == wanted[i];
    if (!match) continue;
    out.resize(last.front().first);
    q.fTex.push(marker, q.fTex.at_letter(), 0);
    return out;
  }
}
