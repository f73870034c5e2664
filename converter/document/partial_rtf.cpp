#include "document/partial_rtf.h"

#include <string_view>

#include "conversion.h"
#include "core/late_output.h"

namespace {

// Counts the groups that `rtf` opens into `depth`: braces counted, escaped
// ones (\{, \}) and those after an escaped backslash (\\{) told apart.
// `escape` tells whether the text so far ends in the middle of an escape, so
// that the RTF may be counted piece by piece.
void CountGroups(std::string_view rtf, long& depth, bool& escape) {
  for (char c : rtf) {
    if (escape) {
      escape = false;
      continue;
    }
    if (c == '\\') escape = true;
    else if (c == '{') ++depth;
    else if (c == '}') --depth;
  }
}

// The groups open in the RTF as it is written out, every late text in its
// place: a formula's picture closes the group that its slot stands in (and
// before the batch has run, its slot is empty and the group open).
long OpenGroupsWhenFilled(Conversion& q, bool& pending_escape) {
  long depth = 0;
  pending_escape = false;
  WriteFilledOutput(q, [&](std::string_view piece) {
    CountGroups(piece, depth, pending_escape);
    return true;
  });
  return depth;
}

void KeepAsItIs(Conversion&) {}

// Every open group closed but `left` (that the caller's closing closes), so
// the RTF is one whole document.  A backslash left at the very end would
// escape the first closing brace: it becomes an escaped backslash first.
void CloseOpenGroupsBut(Conversion& q, long left) {
  bool pending_escape = false;
  long depth = OpenGroupsWhenFilled(q, pending_escape) - left;
  q.fRtf.seek(q.fRtf.bytes().size());
  if (depth <= 0) return;
  if (pending_escape) q.fRtf.put('\\');
  q.fRtf.put('\n');
  while (depth-- > 0) q.fRtf.put('}');
  q.fRtf.put('\n');
}

// After a fatal error the RTF is written out as it stands.
void CloseOpenGroups(Conversion& q) { CloseOpenGroupsBut(q, 0); }

// At the end of a document the RTF file's closing brace is still to come.
void CloseGroupsBeforeTheLast(Conversion& q) { CloseOpenGroupsBut(q, 1); }

}  // namespace

const PartialRtfWriter kClassicPartialRtf = {KeepAsItIs, KeepAsItIs};
const PartialRtfWriter kModernPartialRtf = {CloseOpenGroups, CloseGroupsBeforeTheLast};
