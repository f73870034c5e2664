// The document's language and the date that \today shows.
#pragma once

struct LanguageState {
  int document = 0;  // index into the known languages; 0, English, until a document names one

  // Today's date, read from the clock at the first \today, so that one run
  // shows one date throughout.
  bool date_read = false;
  int day = 0;
  int month = 0;  // 1 to 12
  int year = 0;
};
