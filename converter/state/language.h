// The document's language and the date that \today shows.
#pragma once

#include <vector>

struct LanguageState {
  int document = 0;  // index into the known languages; 0, English, until a document names one
  // The language of the text now (babel's \selectlanguage and kin): an
  // index into the known languages, kDocumentLanguage while it is the
  // document's, kOtherLanguage for one the converter does not know.
  static constexpr int kDocumentLanguage = -1;
  static constexpr int kOtherLanguage = -2;
  int current = kDocumentLanguage;
  std::vector<int> outer;  // the languages outside the otherlanguage environments open

  // Today's date, read from the clock at the first \today, so that one run
  // shows one date throughout.
  bool date_read = false;
  int day = 0;
  int month = 0;  // 1 to 12
  int year = 0;
};
