#include "tables/tabbing.h"

#include <climits>

#include "conversion.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/translate.h"
#include "document/paragraphs.h"

namespace {

// Six input characters to the centimetre, 567 twips to the centimetre.  A
// line too long for int twips keeps its stop at the far end.
int TabStopPosition(int tabcounter) {
  long long twips = static_cast<long long>(tabcounter / 6) * 567;
  if (twips > INT_MAX) twips = INT_MAX;
  if (twips < INT_MIN) twips = INT_MIN;
  return static_cast<int>(twips);
}

// The stops recorded since the last \kill, in the order set; they are
// forgotten once written.
void WriteRecordedStops(Conversion& q) {
  for (int position : q.tabbing.tabstoparray) q.fRtf.put(StrFormat("\\tx%d ", position));
  q.tabbing.tabstoparray.clear();
}

// True when the groups open now are those open where the line began, so
// that dropping the line's output drops no "{" or "}" of a group that stays.
bool LineOpensNoGroup(const Conversion& q) {
  return q.iEnvCount == q.levels_begin_kill && q.BracketLevel == q.brackets_begin_kill;
}

}  // namespace

void Tabbing(Conversion& q, int code) {
  if (code == (kBeginFlag | kLevelTabbing)) {
    q.TABBING_ON = 1;
    PushEnvironment(q, kLevelTabbing);
    DropParagraphStart(q);
    q.fRtf.put("\\par" + ParagraphDefaults(q) + "\\line ");
    // Stops of an earlier tabbing block belong to it alone.
    q.tabbing.tabstoparray.clear();
    MarkTabbingLineStart(q);
  } else if (code == kLevelTabbing) {
    q.TABBING_ON = 0;
    PopEnvironment(q, kLevelTabbing);
    q.fRtf.put(StrFormat("\\par\\pard\\line\\q%c ", q.alignment[q.iEnvCount]));
  }
}

void CmdTabset(Conversion& q, int) {
  const int position = TabStopPosition(q.tabcounter);
  q.tabbing.tabstoparray.push_back(position);
  q.fRtf.put(StrFormat("\\tx%d ", position));
}

void CmdTabjump(Conversion& q, int) { q.fRtf.put("\\tab "); }

// The line that \kill ends is dropped from the output; its paragraph keeps
// only the stops, and the next line's text continues it.  A line whose
// output a group opens or closes is kept instead (dropping it would leave
// the braces unbalanced): it ends as \\ would end it.
void CmdTabkill(Conversion& q, int) {
  if (LineOpensNoGroup(q)) {
    RewindOutput(q, q.pos_begin_kill);
    WriteRecordedStops(q);
    return;
  }
  warning(q, StrFormat("\\kill at line %d crosses a group boundary, line kept",
                       static_cast<int>(q.linenumber)));
  WriteRecordedStops(q);
  q.fRtf.put("\\par ");
  q.tabcounter = 0;
  MarkTabbingLineStart(q);
}
