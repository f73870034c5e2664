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

// How reading the header went.
enum class ReadStatus {
  kRead,        // `file` holds the header
  kMissing,     // no file of that name
  kNotRegular,  // a FIFO, device or socket: never opened, so nothing can hang
  kFailed,      // it could not be opened or read; `error` says why
};

struct ReadResult {
  ReadStatus status = ReadStatus::kRead;
  int error = 0;  // the errno behind kMissing and kFailed (EISDIR for a directory)
};

// Reads the file at `path`, which must be a regular file.
ReadResult ReadVersionFile(const std::string& path, VersionFile& file);

// Replaces the file by one holding `contents`, whole or not at all: after a
// failure the old file is unchanged.  Returns 0 or the errno of the failure.
int WriteVersionFile(const std::string& path, const std::string& contents);
