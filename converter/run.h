// The converter's entry point: one complete run of quillet.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// args[0] is the program name as typed.  `in` is read when no input file is
// named; diagnostics go to `out` (and a few to `err`).  Returns the exit status:
// 0 after a conversion, 1 after the usage message, 255 after a fatal error.
int RunQuillet(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);
