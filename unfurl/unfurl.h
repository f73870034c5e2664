// unfurl: expands the macros that a LaTeX document defines for itself
// (\newcommand, \renewcommand, \def), with the files it pulls in by \input,
// into one LaTeX file that quillet can convert.
#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Runs unfurl with `args` as its argv: args[1] names the source and args[2]
// the result; a missing name is asked for on `out` and read from `in`.
// Messages go to `out`, which the caller flushes.  Returns the exit status: 0 after the expansion,
// 1 after an error (the result then holds what was written so far).
int RunUnfurl(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
