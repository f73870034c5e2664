#include "characters/accents.h"

#include "characters/document_language.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"

namespace {

enum Accent { kDiaeresis, kAcute, kGrave, kCircumflex, kTilde, kCedilla, kAccents };

// One accented letter per row: the ANSI escape of the letter under each
// accent, or null where the code page has no such letter.
struct AccentRow {
  char letter;
  const char* with[kAccents];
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

const char* Accented(char letter, Accent accent) {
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
void WriteAccent(Conversion& q, Accent accent) {
  std::string cParam;
  GetParam(q, cParam, 9);
  if (const char* text = Accented(AccentLetter(cParam), accent)) q.fRtf.put(text);
}

}  // namespace

void CmdUmlaute(Conversion& q, int) { WriteAccent(q, kDiaeresis); }
void CmdRApostrophChar(Conversion& q, int) { WriteAccent(q, kAcute); }
void CmdLApostrophChar(Conversion& q, int) { WriteAccent(q, kGrave); }
void CmdSpitzeChar(Conversion& q, int) { WriteAccent(q, kCircumflex); }
void CmdTildeChar(Conversion& q, int) { WriteAccent(q, kTilde); }
void CmdCedillaChar(Conversion& q, int) { WriteAccent(q, kCedilla); }

// The macron has no letter in the code page: the letter after it stays plain.
void CmdMacronChar(Conversion& q, int) {
  warning(q, StrFormat("macron accent ignored at line %d", static_cast<int>(q.linenumber)),
          "macron accent ignored", "=");
}

// The date as the target writes it: a field, or today's date in words.
void CmdToday(Conversion& q, int) { q.fRtf.put(q.writer->language->today(q)); }

void CmdLdots(Conversion& q, int) { q.fRtf.put("..."); }

// Hyphenation hints have no RTF counterpart: the argument is dropped.
void CmdHyphenation(Conversion& q, int) {
  std::string hyphenparameter;
  GetParam(q, hyphenparameter, 10239);
}
