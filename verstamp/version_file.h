// Reading and rewriting the version header on disk.
#pragma once
#include <cstddef>
#include <string>

// A header larger than this is refused instead of being read into memory.
constexpr std::size_t kLargestVersionFile = 1 << 20;

// The header split at its first line end.
struct VersionFile {
  std::string first_line;  // without its line end
  std::string line_end;    // "\n" or "\r\n"; "\n" when the file has no line end
  std::string rest;        // everything after the first line, kept byte for byte
  bool empty = true;
  bool too_large = false;
};

// Reads the file at `path`.  Returns 0, or the errno of the failure (a
// directory gives EISDIR).
int ReadVersionFile(const std::string& path, VersionFile& file);

// The outcome of rewriting the header: the errno of a failed open, or of a
// failed write or close of the opened file; 0 where that step went well.
struct WriteOutcome {
  int open_error = 0;
  int write_error = 0;
};

// Replaces the file's contents by `contents`.
WriteOutcome WriteVersionFile(const std::string& path, const std::string& contents);
