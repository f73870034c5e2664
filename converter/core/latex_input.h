// Reading a LaTeX input whole: the main file, standard input or an included
// file.  NUL bytes are dropped as they arrive (they are no text, and would
// reach the RTF raw), so an endless stream of them costs no memory, and CR LF
// becomes LF as text-mode reading makes it.
#pragma once
#include <cstddef>
#include <istream>
#include <string>

#include "bounded_read.h"
#include "core/state.h"

struct LatexInput {
  BoundedRead read;      // how the read ended, and the file read
  size_t nul_bytes = 0;  // NUL bytes dropped
};

// Reads the file `path`, at most `limit` bytes of it, into `text`; `kinds`
// says whether it may be other than a regular file (the input named on the
// command line may; an include may not).
LatexInput ReadLatexFile(const std::string& path, size_t limit, std::string& text, FileKinds kinds);

// Reads the stream `in` in the same way.
LatexInput ReadLatexStream(std::istream& in, size_t limit, std::string& text);

// The one warning for the NUL bytes dropped from the input `shown_name`.
void WarnDroppedNuls(CoreState& q, const std::string& shown_name, size_t count);
