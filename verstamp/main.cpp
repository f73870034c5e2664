// The verstamp program: stamps version.h in the current directory with the
// time now.  It takes no arguments, and refuses any but --help and
// --version.
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "clock_time.h"
#include "command_line.h"
#include "standard_output.h"
#include "verstamp.h"

#ifndef QUILLET_VERSION
#define QUILLET_VERSION "3.1"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const VerstampAction action = ReadArguments(args, QUILLET_VERSION, std::cout, std::cerr);
  if (action != VerstampAction::kStamp) {
    const int error = FlushStandardOutput();
    if (error != 0) std::cerr << "Error writing standard output! " << error << " (" << std::strerror(error) << ")\n";
    return action == VerstampAction::kDone && error == 0 ? 0 : 1;
  }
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
