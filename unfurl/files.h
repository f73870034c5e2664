// The files of a run: sources read whole when they are opened, and the
// result written through a buffer.  Failures are reported as the system's
// error numbers (errno), which the messages show.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "file_identity.h"

// A source file, read into memory when opened.  A read error ends its data
// where it happened; the error is handed out when the reader gets there.
class InputFile {
 public:
  enum class Read { kLine, kEnd, kError };

  InputFile() = default;
  // A file whose contents are given: for tests and in-process callers.
  static InputFile FromText(std::string text);

  // Returns 0, or the error number of the failed open.
  int Open(const std::string& name);
  // The next line without its line end (LF, or CR LF as a DOS editor writes).
  Read ReadLine(std::string& line);
  int error() const { return error_; }
  const std::optional<FileIdentity>& identity() const { return identity_; }

 private:
  std::string data_;
  size_t pos_ = 0;
  int error_ = 0;
  std::optional<FileIdentity> identity_;
};

// The result file.  Lines are collected and written in large blocks; the
// first write error is kept and reported when the file is closed.  Without
// an open file the lines stay in the buffer (tests read them there).
class ResultFile {
 public:
  // The result must not be the source: opening it would destroy the text
  // being read.
  static constexpr int kIsTheSource = -1;

  ResultFile() = default;
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;
  ~ResultFile();

  // Creates the file or replaces its contents.  Returns 0, an error number,
  // or kIsTheSource (the file is left untouched then).
  int Open(const std::string& name, const InputFile& source);
  void WriteLine(std::string_view line);
  // Writes what is left and closes; returns 0 or the first error number.
  int Close();
  const std::string& buffer() const { return buffer_; }

 private:
  void Flush();

  int fd_ = -1;
  int error_ = 0;
  std::string buffer_;
};
