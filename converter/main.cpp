#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv, argv + argc);
  int status = RunQuillet(args, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
