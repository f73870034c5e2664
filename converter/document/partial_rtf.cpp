#include "document/partial_rtf.h"

#include <string_view>

#include "conversion.h"

namespace {

// How many groups of the RTF are open: braces counted, escaped ones (\{, \})
// and those after an escaped backslash (\\{) told apart.  Whether the text
// ends in the middle of an escape is told in `pending_escape`.
long OpenGroups(std::string_view rtf, bool& pending_escape) {
  long depth = 0;
  bool escape = false;
  for (char c : rtf) {
    if (escape) {
      escape = false;
      continue;
    }
    if (c == '\\') escape = true;
    else if (c == '{') ++depth;
    else if (c == '}') --depth;
  }
  pending_escape = escape;
  return depth;
}

void KeepAsItIs(Conversion&) {}

// Every open group closed, so the partial RTF is one whole document.  A
// backslash left at the very end would escape the first closing brace: it
// becomes an escaped backslash first.
void CloseOpenGroups(Conversion& q) {
  q.fRtf.seek(q.fRtf.bytes().size());
  bool pending_escape = false;
  long depth = OpenGroups(q.fRtf.bytes(), pending_escape);
  if (depth <= 0) return;
  if (pending_escape) q.fRtf.put('\\');
  q.fRtf.put('\n');
  while (depth-- > 0) q.fRtf.put('}');
  q.fRtf.put('\n');
}

}  // namespace

const PartialRtfWriter kClassicPartialRtf = {KeepAsItIs};
const PartialRtfWriter kModernPartialRtf = {CloseOpenGroups};
