#include "characters/accents.h"

#include "characters/document_language.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"

namespace {

// The accents of the classic RTF, in the order of the table's columns.
enum ClassicAccent { kAnsiDiaeresis, kAnsiAcute, kAnsiGrave, kAnsiCircumflex, kAnsiTilde, kAnsiCedilla, kAnsiAccents };

// One accented letter per row: the ANSI escape of the letter under each
// accent, or null where the code page has no such letter.
struct AccentRow {
  char letter;
  const char* with[kAnsiAccents];
};

// clang-format off
const AccentRow kAccentRows[] = {
  //      diaeresis  acute      grave      circumflex tilde      cedilla
  {'A', {"\\'c4",   "\\'c1",   "\\'c0",   "\\'c2",   "\\'c3",   nullptr}},
  {'C', {nullptr,   nullptr,   nullptr,   nullptr,   nullptr,   "\\'c7"}},
  {'E', {"\\'cb",   "\\'c9",   "\\'c8",   "\\'ca",   nullptr,   nullptr}},
  {'I', {"\\'cf",   "\\'cd",   "\\'cc",   "\\'ce",   nullptr,   nullptr}},
  {'N', {nullptr,   nullptr,   nullptr,   nullptr,   "\\'d1",   nullptr}},
  {'O', {"\\'d6",   "\\'d3",   "\\'d2",   "\\'d4",   "\\'d5",   nullptr}},
  {'U', {"\\'dc",   "\\'da",   "\\'d9",   "\\'db",   nullptr,   nullptr}},
  {'Y', {nullptr,   "\\'dd",   nullptr,   nullptr,   nullptr,   nullptr}},
  {'a', {"\\'e4",   "\\'e1",   "\\'e0",   "\\'e2",   "\\'e3",   nullptr}},
  {'c', {nullptr,   nullptr,   nullptr,   nullptr,   nullptr,   "\\'e7"}},
  {'e', {"\\'eb",   "\\'e9",   "\\'e8",   "\\'ea",   nullptr,   nullptr}},
  {'i', {"\\'ef",   "\\'ed",   "\\'ec",   "\\'ee",   nullptr,   nullptr}},
  {'n', {nullptr,   nullptr,   nullptr,   nullptr,   "\\'f1",   nullptr}},
  {'o', {"\\'f6",   "\\'f3",   "\\'f2",   "\\'f4",   "\\'f5",   nullptr}},
  {'u', {"\\'fc",   "\\'fa",   "\\'f9",   "\\'fb",   nullptr,   nullptr}},
  {'y', {"\\'ff",   "\\'fd",   nullptr,   nullptr,   nullptr,   nullptr}},
};
// clang-format on

const char* Accented(char letter, ClassicAccent accent) {
  for (const AccentRow& row : kAccentRows) {
    if (row.letter == letter) return row.with[accent];
  }
  return nullptr;
}

// The letter an accent stands on: the first character of its argument, or
// i for the dotless i (\i), which is how LaTeX puts an accent on an i.
char AccentLetter(const std::string& cParam) {
  if (cParam == "\\i") return 'i';
  return cParam.empty() ? '\0' : cParam[0];
}

// Reads the accent's argument and writes the accented form of its letter;
// anything the table lacks is consumed and dropped.
void WriteAnsiAccent(Conversion& q, ClassicAccent accent) {
  std::string cParam;
  GetParam(q, cParam, 9);
  if (const char* text = Accented(AccentLetter(cParam), accent)) q.fRtf.put(text);
}

void WriteClassicAccent(Conversion& q, Accent accent) {
  switch (accent) {
    case kDiaeresis: WriteAnsiAccent(q, kAnsiDiaeresis); return;
    case kAcute: WriteAnsiAccent(q, kAnsiAcute); return;
    case kGrave: WriteAnsiAccent(q, kAnsiGrave); return;
    case kCircumflex: WriteAnsiAccent(q, kAnsiCircumflex); return;
    case kTilde: WriteAnsiAccent(q, kAnsiTilde); return;
    case kCedilla: WriteAnsiAccent(q, kAnsiCedilla); return;
    case kMacron:
      // The macron has no letter in the code page: the letter after it stays
      // plain, and its argument is not read.
      warning(q, StrFormat("macron accent ignored at line %d", static_cast<int>(q.linenumber)),
              "macron accent ignored", "=");
      return;
    default:
      // The other accents are commands of target=modern alone.
      return;
  }
}

}  // namespace

const AccentWriter kClassicAccents = {.accent = WriteClassicAccent};

void CmdUmlaute(Conversion& q, int) { q.writer->accents->accent(q, kDiaeresis); }
void CmdRApostrophChar(Conversion& q, int) { q.writer->accents->accent(q, kAcute); }
void CmdLApostrophChar(Conversion& q, int) { q.writer->accents->accent(q, kGrave); }
void CmdSpitzeChar(Conversion& q, int) { q.writer->accents->accent(q, kCircumflex); }
void CmdTildeChar(Conversion& q, int) { q.writer->accents->accent(q, kTilde); }
void CmdCedillaChar(Conversion& q, int) { q.writer->accents->accent(q, kCedilla); }
void CmdMacronChar(Conversion& q, int) { q.writer->accents->accent(q, kMacron); }
void CmdAccent(Conversion& q, int code) {
  if (code >= 0 && code < kAccentCount) q.writer->accents->accent(q, static_cast<Accent>(code));
}

// The date as the target writes it: a field, or today's date in words.
void CmdToday(Conversion& q, int) { q.fRtf.put(q.writer->language->today(q)); }

void CmdLdots(Conversion& q, int) { q.fRtf.put("..."); }

// Hyphenation hints have no RTF counterpart: the argument is dropped.
void CmdHyphenation(Conversion& q, int) {
  std::string hyphenparameter;
  GetParam(q, hyphenparameter, 10239);
}
