/*
 * Keeps track of a document's language and writes what depends on it: the RTF language code, the
 * date of \today, names such as Figure or Abstract, and the test for the German shorthands. Class
 * options and packages set q.language.document, a row of kLanguages; the language commands and
 * environments inside the text change q.language.current instead. Codes, names and dates follow
 * the document language, while the shorthand test follows the current one. The two LanguageWriter
 * tables at the end choose between this and the fixed values of the classic RTF.
 */
#include "characters/document_language.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "characters/german_shorthands.h"
#include "characters/language.h"
#include "conversion.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

// How a language writes a date, after babel's \today for it.
enum class DateForm {
  kMonthDayYear,         // January 5, 2025
  kOrdinalDayMonthYear,  // 5th January 2025
  kDayMonthYear,         // 5 January 2025
  kGerman,               // 5. Januar 2025
  kFrench,               // 5 janvier 2025, the first of the month 1er
};

// Month names as RTF text, January first.
using MonthNames = const char* const[12];
// These strings go into the date as they stand, without a pass through the LaTeX converter, so an
// accented letter has to be an RTF escape: \'e4 is the ä of März.
MonthNames kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
MonthNames kGermanMonths = {"Januar", "Februar", "M\\'e4rz",  "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
MonthNames kAustrianMonths = {"J\\'e4nner", "Februar", "M\\'e4rz",  "April",   "Mai",      "Juni",
                              "Juli",       "August",  "September", "Oktober", "November", "Dezember"};
MonthNames kFrenchMonths = {"janvier", "f\\'e9vrier", "mars",      "avril",   "mai",      "juin",
                            "juillet", "ao\\'fbt",    "septembre", "octobre", "novembre", "d\\'e9cembre"};

// One language by the name that LaTeX's class options and babel give it.
struct Language {
  const char* name;
  int rtf_code;  // the Windows language code that RTF's \lang takes
  // Rows share a table by reference. The type fixes the length at 12: a longer list does not
  // compile, but a shorter one leaves null pointers for the last months.
  const MonthNames& months;
  // Also selects the document names in NamesOfDocumentLanguage, so a new language that borrows one
  // of the English forms gets English captions too.
  DateForm form;
  bool german_shorthands;  // babel's " shorthands
};

// The first row is the language of a document that names none.
// clang-format off
const Language kLanguages[] = {
  {"english",      1033, kEnglishMonths,  DateForm::kMonthDayYear,            false},
  {"american",     1033, kEnglishMonths,  DateForm::kMonthDayYear,            false},
  {"USenglish",    1033, kEnglishMonths,  DateForm::kMonthDayYear,            false},
  {"canadian",     4105, kEnglishMonths,  DateForm::kMonthDayYear,            false},
  {"british",      2057, kEnglishMonths,  DateForm::kOrdinalDayMonthYear,     false},
  {"UKenglish",    2057, kEnglishMonths,  DateForm::kOrdinalDayMonthYear,     false},
  {"australian",   3081, kEnglishMonths,  DateForm::kDayMonthYear,            false},
  {"newzealand",   5129, kEnglishMonths,  DateForm::kDayMonthYear,            false},
  {"german",       1031, kGermanMonths,   DateForm::kGerman,                  true},
  {"ngerman",      1031, kGermanMonths,   DateForm::kGerman,                  true},
  {"austrian",     3079, kAustrianMonths, DateForm::kGerman,                  true},
  {"naustrian",    3079, kAustrianMonths, DateForm::kGerman,                  true},
  {"swissgerman",  2055, kGermanMonths,   DateForm::kGerman,                  true},
  {"nswissgerman", 2055, kGermanMonths,   DateForm::kGerman,                  true},
  {"french",       1036, kFrenchMonths,   DateForm::kFrench,                  false},
  {"francais",     1036, kFrenchMonths,   DateForm::kFrench,                  false},
  {"frenchb",      1036, kFrenchMonths,   DateForm::kFrench,                  false},
  {"acadian",      3084, kFrenchMonths,   DateForm::kFrench,                  false},
  {"canadien",     3084, kFrenchMonths,   DateForm::kFrench,                  false},
};
// clang-format on

// The packages that set a language by being loaded.
struct LanguagePackage {
  const char* package;
  // Has to be a name in kLanguages, or NoteLanguage ignores it without a message.
  const char* language;
};
const LanguagePackage kLanguagePackages[] = {
    {"german", "german"}, {"ngerman", "ngerman"}, {"french", "french"}};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Trimmed(const std::string& word) {
  size_t begin = 0;
  // A word of blanks alone ends with begin equal to end and gives an empty string, because the
  // second loop stops at begin.
  size_t end = word.size();
  while (begin < end && IsBlank(word[begin])) ++begin;
  while (end > begin && IsBlank(word[end - 1])) --end;
  return word.substr(begin, end - begin);
}

// The words of a comma-separated list, blanks around them dropped, as LaTeX
// reads an option list.
template <class Each>
void ForEachWord(const std::string& list, Each each) {
  size_t at = 0;
  for (;;) {
    const size_t comma = list.find(',', at);
    // Empty words are passed on as well: "a,,b" gives three calls and an empty list gives one. The
    // callers can take this, since an empty word matches no language or package.
    each(Trimmed(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
    if (comma == std::string::npos) return;
    at = comma + 1;
  }
}

// The index of the language of that name, or -1.
int LanguageNamed(const std::string& word) {
  for (size_t i = 0; i < sizeof kLanguages / sizeof kLanguages[0]; ++i) {
    if (word == kLanguages[i].name) return static_cast<int>(i);
  }
  return -1;
}

void NoteLanguage(Conversion& q, const std::string& word) {
  // Words that name no language, such as 12pt, leave the earlier choice alone, and a later
  // language replaces an earlier one: "ngerman,english" ends as english, just as babel takes its
  // last option for the main language.
  const int index = LanguageNamed(word);
  if (index >= 0) q.language.document = index;
}

// The language in force from now on: one quillet knows, or another one.
void SelectLanguage(Conversion& q, const std::string& name) {
  const int index = LanguageNamed(Trimmed(name));
  // An unknown name must not fall back to the document's language: in a German document the "
  // shorthands would then stay active inside, say, Spanish text.
  q.language.current = index >= 0 ? index : LanguageState::kOtherLanguage;
}

const Language& DocumentLanguage(const Conversion& q) { return kLanguages[q.language.document]; }

// clang-format off
const DocumentNames kEnglishNames = {
  "Figure", "Table", "Contents", "List of Figures", "List of Tables", "References", "Bibliography",
  "Abstract", "Appendix"};
const DocumentNames kGermanNames = {
  "Abbildung", "Tabelle", "Inhaltsverzeichnis", "Abbildungsverzeichnis", "Tabellenverzeichnis",
  "Literatur", "Literaturverzeichnis", "Zusammenfassung", "Anhang"};
// LaTeX input, unlike the month names: CmdDocumentName sends these through ConvertString, where
// \'e is an accent command and not a hexadecimal escape.
const DocumentNames kFrenchNames = {
  "Figure", "Table", "Table des mati\\`eres", "Table des figures", "Liste des tableaux",
  "R\\'ef\\'erences", "Bibliographie", "R\\'esum\\'e", "Annexe"};
// clang-format on

void FillLanguageCode(Conversion& q, size_t, std::string& out) {
  out = std::to_string(DocumentLanguageCode(q));
}

// SOURCE_DATE_EPOCH, when set, is the time of the conversion in seconds
// since 1970, so that a build converts to the same bytes on every day.
bool ReadSourceDateEpoch(Conversion& q, std::time_t& when) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr) return false;
  // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
  // would reject a good value.
  errno = 0;
  char* end = nullptr;
  const long long seconds = std::strtoll(text, &end, 10);
  // Rejects an empty value (end == text), trailing characters as in "12x", overflow, negative
  // numbers, and seconds that change when cast to a narrower time_t.
  if (end == text || *end != '\0' || errno == ERANGE || seconds < 0 ||
      static_cast<long long>(static_cast<std::time_t>(seconds)) != seconds) {
    warning(q, StrFormat("SOURCE_DATE_EPOCH=%s is no number of seconds, the clock's date is used",
                         text));
    return false;
  }
  when = static_cast<std::time_t>(seconds);
  return true;
}

void ReadDate(Conversion& q) {
  LanguageState& l = q.language;
  // The date is read once per conversion, so each \today shows the same day even if midnight
  // passes meanwhile, and a bad SOURCE_DATE_EPOCH is warned about once.
  if (l.date_read) return;
  l.date_read = true;
  std::time_t when = 0;
  const bool fixed = ReadSourceDateEpoch(q, when);
  if (!fixed) when = std::time(nullptr);
  std::tm parts{};
  // A fixed time is read as UTC, since the local time zone could move it to another day on another
  // machine: 86399 is 1 January 1970 everywhere. The clock's time is shown as local time.
  const bool ok = (fixed ? gmtime_r(&when, &parts) : localtime_r(&when, &parts)) != nullptr;
  // A clock the C library cannot read as a date: the first day of the epoch.
  l.day = ok ? parts.tm_mday : 1;
  // tm_mon counts from 0 and tm_year from 1900, so January 2025 arrives as 0 and 125. The month is
  // kept as 1 to 12, which TodayText relies on for its index.
  l.month = ok ? parts.tm_mon + 1 : 1;
  l.year = ok ? parts.tm_year + 1900 : 1970;
}

// 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, ... 21st, 22nd, 23rd, ... 31st.
const char* EnglishOrdinal(int day) {
  // Meant for days 1 to 31. 21 ends in 1 and gives st; 11 is excluded here, fails the other two
  // tests and ends at th.
  if (day % 10 == 1 && day != 11) return "st";
  if (day % 10 == 2 && day != 12) return "nd";
  if (day % 10 == 3 && day != 13) return "rd";
  return "th";
}

}  // namespace

void NoteLanguageOptions(Conversion& q, const std::string& options) {
  ForEachWord(options, [&q](const std::string& word) { NoteLanguage(q, word); });
}

void NotePackageLanguages(Conversion& q, const std::string& packages, const std::string& options) {
  ForEachWord(packages, [&](const std::string& package) {
    // The options belong to the whole package list, but are searched for languages only when babel
    // is in it; the packages in kLanguagePackages set theirs by name alone.
    if (package == "babel") NoteLanguageOptions(q, options);
    for (const LanguagePackage& p : kLanguagePackages) {
      if (package == p.package) NoteLanguage(q, p.language);
    }
  });
}

int DocumentLanguageCode(const Conversion& q) { return DocumentLanguage(q).rtf_code; }

bool GermanShorthandsOn(const Conversion& q) {
  const int current = q.language.current;
  // Has to come before the lookup, as this value stands for no row of kLanguages. With
  // kDocumentLanguage no other language has been selected, and the document's row decides.
  if (current == LanguageState::kOtherLanguage) return false;
  return kLanguages[current == LanguageState::kDocumentLanguage ? q.language.document : current].german_shorthands;
}

void CmdSelectLanguage(Conversion& q, int code) {
  std::string name;
  GetParam(q, name, 1 << 20);
  if (code == kSelectLanguage) {
    // Nothing is saved here: the choice lasts until the next one, or until an enclosing language
    // environment or text argument restores its own outer language.
    SelectLanguage(q, name);
    return;
  }
  std::string text;
  GetParam(q, text, 1 << 30);
  // The outer language is held in a local variable, so nested calls made by ConvertString each
  // restore their own.
  const int outer = q.language.current;
  SelectLanguage(q, name);
  ConvertString(q, text);
  q.language.current = outer;
}

void CmdOtherLanguage(Conversion& q, int code) {
  LanguageState& l = q.language;
  if (code & kBeginFlag) {
    std::string name;
    GetParam(q, name, 1 << 20);
    // A stack, because these environments nest; the language is saved before SelectLanguage
    // overwrites it. An end without a begin finds the stack empty and changes nothing.
    l.outer.push_back(l.current);
    SelectLanguage(q, name);
  } else if (!l.outer.empty()) {
    l.current = l.outer.back();
    l.outer.pop_back();
  }
}

// Keeps a place in the output instead of writing the number now, so a language noted after this
// call still counts when FillLanguageCode runs.
void PutLanguageCode(Conversion& q) { ReserveLateText(q, FillLanguageCode, 0); }

const DocumentNames& NamesOfDocumentLanguage(const Conversion& q) {
  switch (DocumentLanguage(q).form) {
    case DateForm::kGerman: return kGermanNames;
    case DateForm::kFrench: return kFrenchNames;
    default: return kEnglishNames;
  }
}

void CmdDocumentName(Conversion& q, int code) {
  const DocumentNames& n = NamesOfDocumentLanguage(q);
  // The order has to match the codes from kNameFigure to kNameAppendix, since the code's distance
  // from kNameFigure is the index: kNameFigure + 2 gives the contents title.
  const char* const names[] = {n.figure,     n.table,        n.contents, n.list_of_figures, n.list_of_tables,
                               n.references, n.bibliography, n.abstract, n.appendix};
  if (code < kNameFigure || code > kNameAppendix) return;
  ConvertString(q, names[code - kNameFigure]);
}

// Returns RTF, not LaTeX: \~ is RTF's no-break space and keeps the day on the month's line. 5
// January 2025 is 5th\~January 2025 for british and 5.\~Januar 2025 for ngerman.
std::string TodayText(Conversion& q) {
  ReadDate(q);
  const LanguageState& l = q.language;
  const Language& language = DocumentLanguage(q);
  const char* month = language.months[l.month - 1];
  switch (language.form) {
    case DateForm::kOrdinalDayMonthYear:
      return StrFormat("%d%s\\~%s %d", l.day, EnglishOrdinal(l.day), month, l.year);
    case DateForm::kDayMonthYear: return StrFormat("%d\\~%s %d", l.day, month, l.year);
    case DateForm::kGerman: return StrFormat("%d.\\~%s %d", l.day, month, l.year);
    case DateForm::kFrench:
      // Only the first of the month is an ordinal in French, with a raised er; the braces end the
      // superscript before the month.
      return StrFormat("%d%s\\~%s %d", l.day, l.day == 1 ? "{\\super er}" : "", month, l.year);
    case DateForm::kMonthDayYear: break;
  }
  return StrFormat("%s %d, %d", month, l.day, l.year);
}

namespace {

int ClassicLanguageCode(const Conversion&) { return 1031; }
void PutClassicLanguageCode(Conversion& q) { q.fRtf.put("1031"); }
void PutClassicDefaultLanguageCode(Conversion& q) { q.fRtf.put("1024"); }
// The RTF reader fills in \chdate itself, so the classic date is not the day of conversion and
// ignores SOURCE_DATE_EPOCH. The blank ends the control word.
std::string ClassicToday(Conversion&) { return "\\chdate "; }

}  // namespace

const LanguageWriter kClassicLanguage = {
    .code = ClassicLanguageCode,
    .put_code = PutClassicLanguageCode,
    .put_default_code = PutClassicDefaultLanguageCode,
    .today = ClassicToday,
    .double_quote = ClassicDoubleQuote,
};

// Both code entries use the same function, so the default language and the text's language cannot
// differ.
const LanguageWriter kModernLanguage = {
    .code = DocumentLanguageCode,
    .put_code = PutLanguageCode,
    .put_default_code = PutLanguageCode,
    .today = TodayText,
    .double_quote = GermanShorthand,
};
