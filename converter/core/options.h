// The command line of quillet, read in the manner of POSIX getopt with the
// option letters "PIVDMmjkC:o:": letters may be grouped, C and o take a value
// (attached or as the next argument), and options end at the first argument
// that is not one, or at "--".
#pragma once
#include <string>
#include <vector>

#include "core/state.h"

struct CommandLine {
  bool error_flag = false;      // usage is printed
  bool has_output = false;
  std::string output;           // the value of -o
  std::vector<std::string> operands;
};

// Sets the option flags in q and reports -C values; the parser's own
// diagnostics for unknown letters and missing values go to q.fErr.
CommandLine ParseCommandLine(CoreState& q, const std::vector<std::string>& args);
