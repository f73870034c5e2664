// verstamp: raises the revision number in "version.h" by 0.01 and stamps
// the date and time into it.
#pragma once
#include <ostream>
#include <string>

#include "clock_time.h"

// Stamps `directory`/version.h with the time `now`, writing the console lines
// to `out`.  Returns the exit status: 0 after the header was rewritten, 1
// when it was left unchanged because of a failure.
int RunVerstamp(const std::string& directory, const ClockTime& now, std::ostream& out);
