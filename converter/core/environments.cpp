/*
 * Tracks nested levels in arrays indexed by q.iEnvCount: command tables sit below that index,
 * level codes and formatting state at it. A push copies the state up one level, so a pop brings
 * the older formatting back merely by lowering the count. A pop must name the code of the level on
 * top.
 */
#include "core/environments.h"

#include "core/command_index.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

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
  // Two table entries must be free, since the document level adds a second one in German mode.
  if (q.iEnvCount > kMaxLevels - 2) error(q, StrFormat("More than %d environment levels", kMaxLevels));
  const CommandArray* table = q.tables->TableFor(code);
  if (table == nullptr) error(q, StrFormat("assertion %d failed at function PushEnvironment", code));
  q.Environments[q.iEnvCount++] = table;
  // In German mode the document body brings the German commands with it.
  if (code == kLevelDocument && q.cls.GermanMode) {
    q.Environments[q.iEnvCount++] = q.tables->TableFor(kLevelGerman);
  }
  if (code != kLevelPreamble && code != kLevelDocument) q.fRtf.put('{');
  CopyLevelState(q, q.iEnvCount - 1, q.iEnvCount);
  q.environ_type[q.iEnvCount] = code;
  // A pop does not lower the counter, so a level opened later at the same depth gets another
  // serial.
  q.level_serial[q.iEnvCount] = ++q.levels_pushed;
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
  // The level that made @ a letter has closed: with at_letter_level 3, the pop from 3 to 2 ends
  // it.
  if (q.at_letter_level > q.iEnvCount) {
    q.at_letter_level = 0;
    q.fTex.set_at_letter(false);
  }
  q.fRtf.put('}');
  q.Environments[q.iEnvCount] = nullptr;
}

void ClearEnvironment(CoreState& q) {
  q.Environments[0] = nullptr;
  q.iEnvCount = 0;
}
