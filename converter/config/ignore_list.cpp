#include "config/ignore_list.h"

#include "config/cfg_cache.h"
#include "config/cfg_lines.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

constexpr size_t kCommandLimit = 100;

// The kind after the comma, up to its point; kinds are compared exactly.
IgnoreKind ParseKind(const std::string& line, size_t at) {
  const size_t stop = line.find_first_of(".#\n", at);
  if (stop == std::string::npos || line[stop] != '.') return IgnoreKind::kMissingPoint;
  const std::string kind = line.substr(at, stop - at);
  if (kind == "NUMBER" || kind == "MEASURE" || kind == "OTHER") return IgnoreKind::kValue;
  if (kind == "COMMAND") return IgnoreKind::kCommand;
  if (kind == "SINGLE") return IgnoreKind::kSingle;
  return IgnoreKind::kUnknown;
}

}  // namespace

void IgnoreVar(CoreState& q) {
  if (ReadCounted(q) == kEnd) return;
  for (;;) {
    const int c = ReadCounted(q);
    if (c == kEnd || c == ' ' || c == '\n') return;
  }
}

void IgnoreCmd(CoreState& q) {
  if (ReadCounted(q) == kEnd) return;
  int c;
  do {
    c = ReadCounted(q);
    if (c == kEnd) return;
  } while (c != '\\');
  do {
    c = ReadCounted(q);
    if (c == kEnd) return;
  } while (!IsAsciiLetter(c));
  q.fTex.unget();
}

int TryVariableIgnore(Conversion& q, const std::string& name) {
  if (name.size() >= kCommandLimit) {
    warning(q, StrFormat("word %s is too long.", name.c_str()));
    return 0;
  }
  IgnoreList& list = q.cfgfiles.ignore;
  std::string text;
  if (LoadCfgOnce(q, list.file, "ignore.cfg", text)) {
    list.long_line = ReadEntryLines(text, list.entries, ParseKind);
  }
  const auto found = list.entries.find(name);
  if (found == list.entries.end()) {
    if (list.long_line) warning(q, "line too long in IGNORE.CFG - only 500 characters");
    return 0;
  }
  switch (found->second) {
    case IgnoreKind::kValue: IgnoreVar(q); return 1;
    case IgnoreKind::kCommand: IgnoreCmd(q); return 1;
    case IgnoreKind::kSingle: return 1;
    case IgnoreKind::kMissingPoint: warning(q, " error in IGNORE.cfg file - missing , \n"); return 0;
    case IgnoreKind::kUnknown: return 0;
  }
  return 0;
}
