// The document's language as the class options and packages name it, and
// \today's date in that language's words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "characters/document_language.h"
#include "test_conversion.h"

namespace {

// What the preamble says, in order: class options, or a \usepackage line.
struct Said {
  // The kind selects the function that is told, and for class options the packages field is not
  // looked at.
  enum Kind { kClassOptions, kPackage } kind;
  std::string packages;  // for kPackage
  std::string options;
};

struct LanguageCase {
  const char* name;
  std::vector<Said> preamble;
  int code;
};

// Passes one statement on to the conversion, which keeps what it learns; the calls must therefore
// come in preamble order.
void Say(Conversion& q, const Said& said) {
  if (said.kind == Said::kClassOptions) {
    NoteLanguageOptions(q, said.options);
  } else {
    NotePackageLanguages(q, said.packages, said.options);
  }
}

const Said Class(const char* options) { return {Said::kClassOptions, "", options}; }
const Said Package(const char* packages, const char* options = "") {
  return {Said::kPackage, packages, options};
}

// Cases with several names show which one wins: "ngerman,english" gives 1033 because the last
// counts, while babel's unknown "spanish" leaves the 1036 of the class option french in place.
// Options count for babel but not for fontenc, whereas a package named ngerman or french sets the
// language by its own name.
const LanguageCase kLanguageCases[] = {
    {"NoneNamedIsEnglish", {}, 1033},
    {"ClassOption", {Class("12pt,french")}, 1036},
    {"BlanksAroundOptionWords", {Class("12pt, british ,twoside")}, 2057},
    {"BabelOption", {Package("babel", "ngerman")}, 1031},
    {"LastOfBabelsOptions", {Package("babel", "ngerman,english")}, 1033},
    {"BabelAfterClassOptions", {Class("german"), Package("babel", "english")}, 1033},
    {"ClassOptionsReachBabel", {Class("french"), Package("babel")}, 1036},
    {"BabelAmongPackages", {Package("amsmath, babel", "austrian")}, 3079},
    {"OptionsOfOtherPackagesCountNot", {Package("fontenc", "french")}, 1033},
    {"GermanPackage", {Package("ngerman")}, 1031},
    {"FrenchPackage", {Package("french")}, 1036},
    {"UnknownLanguageKeepsTheLast", {Class("french"), Package("babel", "spanish")}, 1036},
    {"CaseCounts", {Class("French")}, 1033},
    {"SwissGerman", {Class("nswissgerman")}, 2055},
    {"CanadianFrench", {Class("canadien")}, 3084},
    {"NewZealand", {Class("newzealand")}, 5129},
    {"Australian", {Class("australian")}, 3081},
    {"Canadian", {Class("canadian")}, 4105},
};

class DocumentLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DocumentLanguage, LastNamedLanguageGivesTheCode) {
  TestConversion t;
  for (const Said& said : GetParam().preamble) Say(t.q, said);
  EXPECT_EQ(DocumentLanguageCode(t.q), GetParam().code);
}

// The case name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Preambles, DocumentLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Noon UTC of a day, as SOURCE_DATE_EPOCH gives it.
std::string EpochOf(int year, int month, int day) {
  // Zeroing the structure first leaves minutes and seconds at 0.
  std::tm parts{};
  // The structure counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  // Noon leaves almost twelve hours on either side, so a local time zone less than that far from
  // UTC still shows the same day.
  parts.tm_hour = 12;
  // timegm takes the fields as UTC; mktime would take them as local time and shift the result by
  // the zone's offset.
  return std::to_string(static_cast<long long>(timegm(&parts)));
}

// The language is handed over as a class option, and an empty one leaves the default, English. The
// text is RTF, where \~ is a space that does not break and \'e4 a character given by its
// hexadecimal code.
struct DateCase {
  const char* name;
  const char* language;
  int year, month, day;
  const char* text;
};

// British days take their ending from the last digit, except that 11, 12 and 13 take "th": 21
// gives "21st" but 11 gives "11th". French marks only the first of the month, in a group of its
// own so that the raised type ends before the month. Austrian differs from German in the name of
// January.
const DateCase kDateCases[] = {
    {"English", "english", 2025, 3, 6, "March 6, 2025"},
    {"EnglishByDefault", "", 2024, 12, 31, "December 31, 2024"},
    {"American", "american", 2025, 7, 4, "July 4, 2025"},
    {"British1st", "british", 2025, 3, 1, "1st\\~March 2025"},
    {"British2nd", "british", 2025, 3, 2, "2nd\\~March 2025"},
    {"British3rd", "british", 2025, 3, 3, "3rd\\~March 2025"},
    {"British4th", "british", 2025, 3, 4, "4th\\~March 2025"},
    {"British11th", "UKenglish", 2025, 3, 11, "11th\\~March 2025"},
    {"British12th", "british", 2025, 3, 12, "12th\\~March 2025"},
    {"British13th", "british", 2025, 3, 13, "13th\\~March 2025"},
    {"British21st", "british", 2025, 3, 21, "21st\\~March 2025"},
    {"British22nd", "british", 2025, 3, 22, "22nd\\~March 2025"},
    {"British23rd", "british", 2025, 3, 23, "23rd\\~March 2025"},
    {"British31st", "british", 2025, 3, 31, "31st\\~March 2025"},
    {"Australian", "australian", 2025, 3, 6, "6\\~March 2025"},
    {"German", "ngerman", 2025, 3, 6, "6.\\~M\\'e4rz 2025"},
    {"GermanMay", "german", 2025, 5, 1, "1.\\~Mai 2025"},
    {"Austrian", "austrian", 2025, 1, 5, "5.\\~J\\'e4nner 2025"},
    {"GermanJanuary", "german", 2025, 1, 5, "5.\\~Januar 2025"},
    {"FrenchFirst", "french", 2025, 3, 1, "1{\\super er}\\~mars 2025"},
    {"FrenchSecond", "french", 2025, 2, 2, "2\\~f\\'e9vrier 2025"},
    {"FrenchAugust", "frenchb", 2025, 8, 15, "15\\~ao\\'fbt 2025"},
    {"FrenchDecember", "francais", 2025, 12, 24, "24\\~d\\'e9cembre 2025"},
    {"LeapDay", "english", 2024, 2, 29, "February 29, 2024"},
    {"Epoch", "english", 1970, 1, 1, "January 1, 1970"},
};

class Today : public ::testing::TestWithParam<DateCase> {};

TEST_P(Today, DateInTheDocumentsWords) {
  const DateCase& c = GetParam();
  // The environment belongs to the whole process, so the final 1 is needed to replace the value an
  // earlier case left behind.
  setenv("SOURCE_DATE_EPOCH", EpochOf(c.year, c.month, c.day).c_str(), 1);
  TestConversion t;
  NoteLanguageOptions(t.q, c.language);
  EXPECT_EQ(TodayText(t.q), c.text);
  // A usable SOURCE_DATE_EPOCH must not cause a warning.
  EXPECT_EQ(t.out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, Today, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TodayText, OneRunShowsOneDate) {
  setenv("SOURCE_DATE_EPOCH", EpochOf(2025, 3, 6).c_str(), 1);
  TestConversion t;
  const std::string first = TodayText(t.q);
  // A conversion that read the variable again would now answer January 1, 2026.
  setenv("SOURCE_DATE_EPOCH", EpochOf(2026, 1, 1).c_str(), 1);
  EXPECT_EQ(TodayText(t.q), first);
}

TEST(TodayText, TheLanguageAtTheCommandCounts) {
  setenv("SOURCE_DATE_EPOCH", EpochOf(2025, 3, 6).c_str(), 1);
  TestConversion t;
  EXPECT_EQ(TodayText(t.q), "March 6, 2025");
  // What a run holds on to is the day and not the finished text, so the same conversion words
  // March 6 anew once the language changes.
  NoteLanguageOptions(t.q, "german");
  EXPECT_EQ(TodayText(t.q), "6.\\~M\\'e4rz 2025");
}

// A value that is no number of seconds is reported, and the clock gives the
// date, as without the variable.
TEST(TodayText, SourceDateEpochThatIsNoNumberWarns) {
  // The whole value has to be a number in range: "12x" fails for its tail, the empty string
  // although the variable is set, and the last one because it exceeds 64 bits.
  for (const char* bad : {"soon", "12x", "", "-5", "99999999999999999999999"}) {
    setenv("SOURCE_DATE_EPOCH", bad, 1);
    TestConversion t;
    const std::string shown = TodayText(t.q);
    EXPECT_EQ(t.out.str(), std::string("\nWARNING: SOURCE_DATE_EPOCH=") + bad +
                               " is no number of seconds, the clock's date is used")
        << bad;
    // The variable must be gone before the second conversion asks for its date, so that the clock
    // alone supplies the text to compare with.
    unsetenv("SOURCE_DATE_EPOCH");
    TestConversion clock;
    EXPECT_EQ(shown, TodayText(clock.q)) << bad;
  }
}

}  // namespace
