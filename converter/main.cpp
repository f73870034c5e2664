// The quillet program: a thin shell over RunQuillet.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "console_text.h"
#include "file_identity.h"
#include "run.h"
#include "standard_output.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Past a file size limit a write then fails with EFBIG, which the run
  // reports, instead of the signal killing quillet with nothing said.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv, argv + argc);
  int status = RunQuillet(args, std::cin, std::cout, std::cerr, IdentityOfDescriptor(STDIN_FILENO),
                          IdentityOfDescriptor(STDOUT_FILENO));
  if (const int error = FlushStandardOutput()) {
    const std::string progname = EscapeControlBytes(args.empty() ? "quillet" : args.front());
    std::cerr << progname << ": ERROR: Error writing standard output: " << std::strerror(error) << '\n';
    if (status == 0) status = 255;
  }
  return status;
}
