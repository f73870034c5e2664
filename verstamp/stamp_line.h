// Builds the new version line from the old one.
#pragma once
#include <string_view>

#include "clock_time.h"
#include "fixed_text.h"

// The length of the old line, the new line and the work text.
constexpr std::size_t kLineLength = 120;

// The month name with its leading blank, filled with blanks to 12
// characters; a month outside 1 to 12 gives " ??????     ".
std::string_view MonthName(int month);

// The new line: `head` (the old line up to and including "revision: "), the
// new revision text, ", date: ", the day, month, year, "-", the time and a
// closing blank, double quote and semicolon.  Check `cut` on the result: it
// tells that the line did not fit its 120 characters.
FixedText BuildStampLine(std::string_view head, std::string_view revision,
                         const ClockTime& now);
