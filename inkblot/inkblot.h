// inkblot: turns one raw PBM bitmap into an RTF picture group in a file of
// its own, for pasting a bitmap into an RTF document by hand.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// Runs inkblot with `args` as its argv (args[0] is the program name).
// Progress, warnings and errors go to `out`, getopt's complaints about bad
// options to `err`.  Returns the exit status: 0 after a conversion, 1 after
// the usage line, 255 after an error.
int RunInkblot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
