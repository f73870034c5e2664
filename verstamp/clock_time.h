// The date and time that a stamp records, read once from the system clock.
#pragma once
#include <string>

struct ClockTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// The local date and time now.
ClockTime ReadSystemClock();

// "hh:mm:ss.cc dd/mm/yyyy", the console line that opens every run.
std::string FormatClockLine(const ClockTime& now);
