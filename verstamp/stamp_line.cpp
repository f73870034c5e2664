/*
 * Rebuilds the version line by appending pieces to a blank-filled text. Each append starts right
 * after the last non-blank character, so a trailing blank in one piece is lost and the next piece
 * has to bring its own leading blank. A finished line ends like `revision: 1.02, date: 19 March
 * 2024- 12:34:56 ";`.
 */
#include "stamp_line.h"

#include <cstdio>
#include <string>

namespace {

const char* const kMonthNames[13] = {
    " ??????     ", " January    ", " February   ", " March      ", " April      ",
    " May        ", " June       ", " July       ", " August     ", " September  ",
    " October    ", " November   ", " December   ",
};

// `value` right-aligned in `width` characters; asterisks when it does not fit.
std::string RightAligned(int value, int width) {
  char field[32];
  const int length = std::snprintf(field, sizeof field, "%*d", width, value);
  // The width given to `%*d` is a minimum, so a number that is too long shows up as a greater
  // length: 12345 in width 3 gives `***`.
  if (length > width) return std::string(static_cast<std::size_t>(width), '*');
  return field;
}

// " hh:mm:ss", filled with blanks to 12 characters.
FixedText TimeText(const ClockTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", now.hour % 100, now.minute % 100,
                now.second % 100);
  return FixedText(12, text);
}

}  // namespace

std::string_view MonthName(int month) {
  return kMonthNames[(month >= 1 && month <= 12) ? month : 0];
}

FixedText BuildStampLine(std::string_view head, std::string_view revision,
                         const ClockTime& now) {
  FixedText line(kLineLength, head);
  FixedText work(kLineLength, revision);
  Append(line, " " + work.chars);
  Append(line, ", date: ");
  // The day always follows one blank: "date: 19" and "date: 9".
  work = FixedText(kLineLength, RightAligned(now.day, 3));
  // Day 9 arrives as two blanks and the digit, so the first blank is dropped; 19 has just one.
  Append(line, now.day >= 10 ? std::string_view(work.chars) : std::string_view(work.chars).substr(1));
  Append(line, MonthName(now.month));
  work = FixedText(kLineLength, RightAligned(now.year, 5));
  Append(line, work.chars);
  Append(line, "-");
  Append(line, TimeText(now).chars);
  Append(line, " \";");
  return line;
}
