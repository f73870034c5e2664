// unfurl: expands the macros that a LaTeX document defines for itself
// (\newcommand, \renewcommand, \def), with the files it pulls in by \input,
// into one LaTeX file that quillet can convert.
#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "file_identity.h"

// The files that standard input and output read and write, when they are
// files, so that the result never replaces the source through them.
struct StandardFiles {
  std::optional<FileIdentity> in;
  std::optional<FileIdentity> out;
};

// Runs unfurl with `args` as its argv: options (-q, --help, --version), then
// the source and the result; a missing name is asked for on `out` and read
// from `in`.  The source - is `in`, the result - is `out`; messages then go
// to `err`, else to `out`.  --help and --version write to `out`, a usage
// error to `err`.  The caller flushes the streams.  Returns the exit status:
// 0 after the expansion, 1 after an error (the result then holds what was
// written so far) or a usage error.
int RunUnfurl(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              const StandardFiles& files = {});
