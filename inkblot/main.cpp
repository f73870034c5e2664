// The inkblot program: a thin shell over RunInkblot.
#include <iostream>
#include <string>
#include <vector>

#include "inkblot.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const int status = RunInkblot(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
