// The verstamp program: stamps version.h in the current directory with the
// time now.  It takes no arguments.
#include <csignal>
#include <cstring>
#include <iostream>

#include "clock_time.h"
#include "standard_output.h"
#include "verstamp.h"

int main() {
  // Past a file size limit a write then fails with EFBIG, which is reported
  // and leaves version.h as it was, instead of the signal killing verstamp.
  std::signal(SIGXFSZ, SIG_IGN);
  const ClockTime now = ReadSystemClock();
  int status = RunVerstamp(".", now, std::cout);
  if (const int error = FlushStandardOutput()) {
    std::cerr << "Error writing standard output! " << error << " (" << std::strerror(error)
              << ")\n";
    if (status == 0) status = 1;
  }
  return status;
}
