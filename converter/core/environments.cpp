#include "environments.h"

#include "messages.h"
#include "tables.h"
#include "text.h"

namespace {

// The command table each level code brings; null for codes that do not exist.
const CommandArray* TableFor(const CoreState& q, int code) {
  const CommandTables& t = *q.tables;
  switch (code) {
    case 1: return t.HeaderCommands;
    case 2: return t.commands;
    case 3: return t.ItemizeCommands;
    case 4: return t.EnumerateCommands;
    case 5: return t.DescriptionCommands;
    case 6: return t.TabbingCommands;
    case 7: return t.GermanModeCommands;
    case 8: return t.LetterCommands;
    case 20: return t.TabularCommands;
    case 9: case 11: case 12: case 13: case 22: case 23: case 29: case 30:
    case 31: case 32: case 33: case 34: case 36: case 37: case 38: case 39:
    case 40: case 41: case 999:
      return t.empty_list;
    default: return nullptr;
  }
}

void CopyLevelState(CoreState& q, int from, int to) {
  q.curr_fontsize[to] = q.curr_fontsize[from];
  q.alignment[to] = q.alignment[from];
  q.parindent[to] = q.parindent[from];
  q.LatexSize[to] = q.LatexSize[from];
  q.MathMode[to] = q.MathMode[from];
  q.curr_fontnumb[to] = q.curr_fontnumb[from];
  q.curr_fontbold[to] = q.curr_fontbold[from];
  q.curr_fontital[to] = q.curr_fontital[from];
  q.curr_fontscap[to] = q.curr_fontscap[from];
}

}  // namespace

void PushEnvironment(CoreState& q, int code) {
  if (q.iEnvCount > 98) error(q, StrFormat("More than %d environment levels", 100));
  const CommandArray* table = TableFor(q, code);
  if (table == nullptr) error(q, StrFormat("assertion %d failed at function PushEnvironment", code));
  q.Environments[q.iEnvCount++] = table;
  if (code == kLevelDocument && q.cls.GermanMode) {
    q.Environments[q.iEnvCount++] = q.tables->GermanModeCommands;
  }
  if (code != kLevelPreamble && code != kLevelDocument) q.fRtf.put('{');
  CopyLevelState(q, q.iEnvCount - 1, q.iEnvCount);
  q.environ_type[q.iEnvCount] = code;
  q.environ_mode[q.iEnvCount] = code == kLevelGroup ? q.environ_mode[q.iEnvCount - 1] : code;
}

void PopEnvironment(CoreState& q, int code) {
  if (q.iEnvCount <= 0) error(q, "Too many \\end(<environment>)");
  if (q.environ_type[q.iEnvCount] != code) {
    if (q.Debug) {
      for (int i = 0; i <= q.iEnvCount; ++i) {
        Message(q, StrFormat("environ_type[%d]=%d", i, q.environ_type[i]));
      }
    }
    error(q, StrFormat("\nError: environ %d closed by %d at line %d", q.environ_type[q.iEnvCount], code,
                    static_cast<int>(q.linenumber)));
  }
  --q.iEnvCount;
  q.fRtf.put('}');
  q.Environments[q.iEnvCount] = nullptr;
}

void ClearEnvironment(CoreState& q) {
  q.Environments[0] = nullptr;
  q.iEnvCount = 0;
}
