// The unfurl program: a thin shell over RunUnfurl.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "standard_output.h"
#include "unfurl.h"

int main(int argc, char** argv) {
  // Past a file size limit a write then fails with EFBIG, which the run
  // reports, instead of the signal killing unfurl with nothing said.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv, argv + argc);
  const StandardFiles files{IdentityOfDescriptor(STDIN_FILENO), IdentityOfDescriptor(STDOUT_FILENO)};
  int status = RunUnfurl(args, std::cin, std::cout, std::cerr, files);
  if (const int error = FlushStandardOutput()) {
    std::cerr << "unfurl: error writing standard output: " << std::strerror(error) << '\n';
    status = 1;
  }
  return status;
}
