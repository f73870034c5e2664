// The converter's entry point: one complete run of quillet.
#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "file_identity.h"

// args[0] is the program name as typed.  `in` is read when no input file is
// named (or "-"); `in_file` is the file it reads, when it is one, so that the
// RTF file is never written over it.  Diagnostics go to `out` (and a few to
// `err`), control bytes escaped; with -o - the RTF goes to `out` and every
// diagnostic to `err`.  --help and --version write to `out`.  A failed write
// sets the badbit of that stream.  Returns the exit status: 0 after a
// conversion (and --help, --version), 1 after the usage message, 255 after
// a fatal error.
// `out_file` is the file that `out` writes, when it is one, so that -o -
// never writes over the input either.
int RunQuillet(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const std::optional<FileIdentity>& in_file = std::nullopt,
               const std::optional<FileIdentity>& out_file = std::nullopt);
