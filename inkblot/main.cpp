// The inkblot program: a thin shell over RunInkblot.
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "console_text.h"
#include "inkblot.h"
#include "standard_output.h"

int main(int argc, char** argv) {
  // Past a file size limit a write then fails with EFBIG, which the run
  // reports, instead of the signal killing inkblot with nothing said.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv, argv + argc);
  int status = RunInkblot(args, std::cout, std::cerr);
  if (const int error = FlushStandardOutput()) {
    const std::string progname = EscapeControlBytes(args.empty() ? "inkblot" : args.front());
    std::cerr << progname << ": ERROR: Error writing standard output: " << std::strerror(error)
              << '\n';
    if (status == 0) status = 255;
  }
  return status;
}
