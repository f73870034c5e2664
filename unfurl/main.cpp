// The unfurl program: a thin shell over RunUnfurl.
#include <iostream>
#include <string>
#include <vector>

#include "unfurl.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv, argv + argc);
  return RunUnfurl(args, std::cin, std::cout);
}
