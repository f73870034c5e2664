#include "core/level_recovery.h"

#include "core/command_index.h"
#include "core/level_codes.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/translate.h"

namespace {

// The levels that may be closed on the way: environments with an \end of
// their own, and undefined ones.  Groups, footnotes, formulas and the like
// belong to a handler that is still reading them, and the document level
// ends only with \end{document}: those stop the search.
bool Closable(const CoreState& q, int code) {
  if (code == kLevelUndefined) return true;
  return code != kLevelDocument && q.tables->CloserOf(code) != nullptr;
}

// The depth of the nearest level whose code lies in [first, last] before
// which only closable levels stand, or 0 when there is none.
int FindOpenLevel(const CoreState& q, int first, int last) {
  for (int i = q.iEnvCount; i >= 1; --i) {
    const int code = q.environ_type[i];
    if (code >= first && code <= last) return i;
    if (!Closable(q, code)) return 0;
  }
  return 0;
}

std::string Describe(const CoreState& q, int code) {
  if (code == kLevelUndefined) return "an undefined environment";
  const EnvironmentLevel* row = q.tables->CloserOf(code);
  if (row != nullptr && row->name[0] != '\0') return StrFormat("\\begin{%s}", row->name);
  return "a formula";
}

// Closes the innermost level as its own end would close it.
void CloseInnermost(CoreState& q, const std::string& closer) {
  const int code = q.environ_type[q.iEnvCount];
  const std::string what = Describe(q, code);
  warning(q, StrFormat("%s left open: closed by %s at line %d", what.c_str(), closer.c_str(),
                       static_cast<int>(q.linenumber)),
          "environment closed by another", what);
  const EnvironmentLevel* row = q.tables->CloserOf(code);
  if (code == kLevelUndefined) {
    q.hooks->undefined_environment(*q.self, kLevelUndefined);
  } else if (row->close != nullptr) {
    row->close(*q.self, row->param);
  } else {
    CallParamFunc(q, row->name, 0);
  }
}

}  // namespace

bool CloseLevelsBeforeRange(CoreState& q, int first, int last, const std::string& closer) {
  const int innermost = q.environ_type[q.iEnvCount];
  if (innermost >= first && innermost <= last) return true;
  const int depth = FindOpenLevel(q, first, last);
  if (depth == 0) return false;
  while (q.iEnvCount > depth) {
    const int before = q.iEnvCount;
    CloseInnermost(q, closer);
    if (q.iEnvCount >= before) return false;  // its end closed nothing
  }
  const int code = q.environ_type[q.iEnvCount];
  return code >= first && code <= last;
}

namespace {

bool CloseLevelsBefore(CoreState& q, int code, const std::string& closer) {
  return CloseLevelsBeforeRange(q, code, code, closer);
}

// Under -D: the levels open when a closing is skipped.
void TraceOpenLevels(CoreState& q) {
  if (!q.Debug) return;
  std::string levels;
  for (int i = 1; i <= q.iEnvCount; ++i) levels += StrFormat(" %d", q.environ_type[i]);
  Trace(q, "\nopen levels:%s", levels.c_str());
}

bool ClosesNoLevel(const CoreState& q, const std::string& name) { return FindEnvironment(q, name) != nullptr; }

}  // namespace

bool CloseLevelsBeforeEnd(CoreState& q, const std::string& name) {
  int code = q.tables->LevelClosedBy(name);
  if (code == 0) {
    if (ClosesNoLevel(q, name)) return true;
    code = kLevelUndefined;
  }
  if (CloseLevelsBefore(q, code, "\\end{" + name + '}')) return true;
  TraceOpenLevels(q);
  if (code == kLevelDocument) {
    // TeX ends the document inside an open group too: the conversion ends,
    // and the groups stay open in the RTF as in the input.
    warning(q, StrFormat("\\end{document} at line %d inside an open group: the conversion ends there",
                         static_cast<int>(q.linenumber)),
            "\\end{document} inside an open group", name);
    q.AcceptInputText = 0;
    q.EndedInOpenGroup = true;
    return false;
  }
  warning(q, StrFormat("\\end{%s} at line %d closes no open environment, skipped", name.c_str(),
                       static_cast<int>(q.linenumber)),
          "\\end without its \\begin skipped", name);
  return false;
}

bool CloseLevelsBeforeBrace(CoreState& q) {
  // At brace level 1 no { is open: the group innermost is a handler's own
  // (an unbraced heading argument), which a } cannot end.
  if (q.BracketLevel > 1 && CloseLevelsBefore(q, kLevelGroup, "}")) return true;
  TraceOpenLevels(q);
  warning(q, StrFormat("} at line %d closes no open group, skipped", static_cast<int>(q.linenumber)),
          "} without its { skipped", "}");
  return false;
}
