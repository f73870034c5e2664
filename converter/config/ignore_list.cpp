#include "config/ignore_list.h"

#include "config/cfg_cache.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/dimensions.h"
#include "core/readers.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

constexpr size_t kCommandLimit = 100;

// The kind after the comma, up to its point; kinds are compared exactly.
IgnoreKind ParseKind(const std::string& line, size_t at) {
  const size_t stop = line.find_first_of(".#\n", at);
  if (stop == std::string::npos || line[stop] != '.') return IgnoreKind::kMissingPoint;
  const std::string kind = line.substr(at, stop - at);
  if (kind == "NUMBER") return IgnoreKind::kNumber;
  if (kind == "MEASURE") return IgnoreKind::kMeasure;
  if (kind == "OTHER") return IgnoreKind::kOther;
  if (kind == "COMMAND") return IgnoreKind::kCommand;
  if (kind == "SINGLE") return IgnoreKind::kSingle;
  return IgnoreKind::kUnknown;
}

int Peek(const CoreState& q, size_t ahead = 0) {
  const std::string& text = q.fTex.text();
  const size_t p = q.fTex.position() + ahead;
  return p < text.size() ? static_cast<unsigned char>(text[p]) : kEnd;
}

// Whether a length command that the length reader measures comes next.
bool LengthCommandFollows(const CoreState& q) {
  if (Peek(q) != '\\') return false;
  std::string name;
  for (size_t i = 1; IsAsciiLetter(Peek(q, i)); ++i) name += static_cast<char>(Peek(q, i));
  return KnownLengthCommand(name);
}

// A number as TeX reads one: a sign, digits and one blank after them, or a
// control word that holds the number.
void SkipNumber(CoreState& q) {
  while (Peek(q) == '+' || Peek(q) == '-' || Peek(q) == ' ') q.fTex.get();
  if (Peek(q) == '\\') {
    q.fTex.get();
    while (IsAsciiLetter(Peek(q))) q.fTex.get();
    return;
  }
  while (IsAsciiDigit(Peek(q))) q.fTex.get();
  if (Peek(q) == ' ') q.fTex.get();
}

// Under -k a parameter of ignore.cfg takes its value as TeX takes it: after
// an optional "=", a number for NUMBER, a length (with its "plus" and
// "minus" parts) for MEASURE, a braced group for OTHER.  Where none
// follows, the command was used, not set (\hbox to \linewidth{...}), and
// nothing more is read: the exact rule takes the next byte whatever it is,
// and with a brace the balance of the groups.
void SkipValueAsTeXReadsIt(Conversion& q, IgnoreKind kind) {
  while (Peek(q) == ' ' || Peek(q) == '\t') q.fTex.get();
  const bool equals = Peek(q) == '=';
  if (equals) q.fTex.get();
  const int c = Peek(q);
  const bool number = IsAsciiDigit(c) || c == '.' || c == ',' || c == '+' || c == '-';
  switch (kind) {
    case IgnoreKind::kOther:
      while (Peek(q) == ' ') q.fTex.get();
      if (Peek(q) == '{') {
        std::string value;
        GetParam(q, value, 1023);
      }
      return;
    case IgnoreKind::kNumber:
      if (equals || number) SkipNumber(q);
      return;
    default:
      if (equals || number || LengthCommandFollows(q)) ReadLength(q);
      return;
  }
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
  const IgnoreKind* kind = LookUpCfgEntry(q, list, "ignore.cfg", name, ParseKind);
  if (kind == nullptr) {
    if (list.long_line) warning(q, "line too long in IGNORE.CFG - only 500 characters");
    return 0;
  }
  switch (*kind) {
    case IgnoreKind::kNumber:
    case IgnoreKind::kMeasure:
    case IgnoreKind::kOther:
      if (q.KeepGoing) {
        SkipValueAsTeXReadsIt(q, *kind);
      } else {
        IgnoreVar(q);
      }
      return 1;
    case IgnoreKind::kCommand: IgnoreCmd(q); return 1;
    case IgnoreKind::kSingle: return 1;
    case IgnoreKind::kMissingPoint: warning(q, " error in IGNORE.cfg file - missing , \n"); return 0;
    case IgnoreKind::kUnknown: return 0;
  }
  return 0;
}

bool IgnoredCommandKnown(Conversion& q, const std::string& name) {
  if (name.size() >= kCommandLimit) return false;
  const IgnoreKind* kind = LookUpCfgEntry(q, q.cfgfiles.ignore, "ignore.cfg", name, ParseKind);
  return kind != nullptr && *kind != IgnoreKind::kUnknown && *kind != IgnoreKind::kMissingPoint;
}
