/*
 * Takes a single reading of the realtime clock, so that the seconds and hundredths belong to the
 * same instant, and formats it for the console.
 */
#include "clock_time.h"

#include <cstdio>
#include <ctime>

ClockTime ReadSystemClock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  ClockTime now;
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  // Integer division truncates, which keeps the value within 0 to 99: 987654321 ns gives 98.
  now.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return now;
}

std::string FormatClockLine(const ClockTime& now) {
  char line[64];
  std::snprintf(line, sizeof line, "%02d:%02d:%02d.%02d %02d/%02d/%04d", now.hour, now.minute,
                now.second, now.hundredths, now.day, now.month, now.year);
  return line;
}
