#include "document/dropped.h"

#include "config/ignoring.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"

void NoteDropped(Conversion& q, const std::string& kind) {
  // After a word, an empty group where the content stood: the scanner then
  // sees that the command wrote something and keeps the blank after it
  // ("Body\thanks{x} and").  After a blank, the blank after it goes, as
  // LaTeX's \marginpar takes one of the two.
  const std::string_view out = q.fRtf.bytes().substr(0, q.fRtf.tell());
  if (q.bInDocument == 1 && !out.empty() && out.back() != ' ') q.fRtf.put("{}");
  DroppedKind& k = q.dropped.kinds[kind];
  if (k.count++ == 0) {
    k.first_line = static_cast<int>(q.linenumber);
    k.first_file = q.latexname;
  }
}

namespace {

struct DroppedRow {
  int code;
  const char* kind;
  int arguments;  // as CmdIgnoreParameter counts them
};

// clang-format off
const DroppedRow kDroppedRows[] = {
  {kDropFootnoteText, "\\footnotetext without its mark",          kOptOneArg},
};
// clang-format on

}  // namespace

void CmdDropContent(Conversion& q, int code) {
  for (const DroppedRow& row : kDroppedRows) {
    if (row.code != code) continue;
    CmdIgnoreParameter(q, row.arguments);
    NoteDropped(q, row.kind);
    return;
  }
}

void ReportDroppedContent(Conversion& q) {
  for (const auto& [kind, k] : q.dropped.kinds) {
    warning(q, StrFormat("%s dropped %d time%s, the first at line %d of %s", kind.c_str(), k.count,
                         k.count == 1 ? "" : "s", k.first_line, k.first_file.c_str()),
            "content dropped", kind);
  }
}
