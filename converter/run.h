// The converter's entry point: one complete run of quillet.
#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "file_identity.h"

// args[0] is the program name as typed.  `in` is read when no input file is
// named; `in_file` is the file it reads, when it is one, so that the RTF file
// is never written over it.  Diagnostics go to `out` (and a few to `err`),
// control bytes escaped; a failed write sets the badbit of that stream.
// Returns the exit status: 0 after a conversion, 1 after the usage message,
// 255 after a fatal error.
int RunQuillet(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const std::optional<FileIdentity>& in_file = std::nullopt);
