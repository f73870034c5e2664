// The verstamp program: stamps version.h in the current directory with the
// time now.  It takes no arguments.
#include <iostream>

#include "clock_time.h"
#include "verstamp.h"

int main() {
  const ClockTime now = ReadSystemClock();
  const int status = RunVerstamp(".", now, std::cout);
  std::cout.flush();
  return status;
}
