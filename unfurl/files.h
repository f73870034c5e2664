// The files of a run: sources read whole when they are opened, and the
// result written through a buffer into a file that replaces the old result
// only when it is closed.  Failures are reported as the system's error
// numbers (errno), which the messages show.
#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "bounded_read.h"
#include "file_identity.h"
#include "replace_file.h"

// A source file, read into memory when opened.  A read error ends its data
// where it happened; the error is handed out when the reader gets there.
class InputFile {
 public:
  enum class Read { kLine, kEnd, kError };

  // A file past the size limit is not read.
  static constexpr int kTooLarge = -1;
  // Nor one that must be a regular file and is not (a FIFO, a device).
  static constexpr int kNotRegular = -2;

  InputFile() = default;
  // A file whose contents are given: for tests and in-process callers.
  static InputFile FromText(std::string text);

  // Reads the file, at most `limit` bytes of it.  Returns 0, the error number
  // of the failed open, kTooLarge or kNotRegular.
  int Open(const std::string& name, size_t limit = kInputSizeLimit, FileKinds kinds = FileKinds::kAny);
  // The same for a stream that is open already: standard input.
  int Open(std::istream& in, const std::optional<FileIdentity>& identity, size_t limit = kInputSizeLimit);
  // The bytes read.
  size_t size() const { return data_.size(); }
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

// The result file.  Lines are collected and written in large blocks to a
// new file beside the result, which takes the result's place when it is
// closed; the first write error is kept and reported then, and the old
// result stays.  Without an open file the lines stay in the buffer (tests
// read them there).
class ResultFile {
 public:
  // The result must not be the source: it would destroy the text being read.
  static constexpr int kIsTheSource = -1;

  ResultFile() = default;
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Prepares to create or replace the file.  Returns 0, an error number, or
  // kIsTheSource (nothing is written then).
  int Open(const std::string& name, const InputFile& source);
  // The same for standard output, `out`, which writes the file `identity`
  // when it is one: the lines go there as they are written.
  int Open(std::ostream& out, const std::optional<FileIdentity>& identity, const InputFile& source);
  // True when `file`, an included file, is the file the result replaces.
  bool Is(const InputFile& file) const;
  // Appends a line and its line end, or a piece of a line without one.
  // False, with nothing appended, when the result would pass the size limit
  // of inputs (kInputSizeLimit): unfurl's result is quillet's input.
  bool WriteLine(std::string_view line);
  bool WritePart(std::string_view piece);
  // Writes what is left and puts the file in the result's place; returns 0
  // or the first error number.
  int Close();
  // Drops what was written: the old result stays as it was.
  void Discard();
  const std::string& buffer() const { return buffer_; }

 private:
  void Flush();

  ReplacementFile file_;
  std::ostream* stream_ = nullptr;  // standard output, in place of file_
  int stream_error_ = 0;
  bool open_ = false;
  std::optional<FileIdentity> identity_;  // the file the result replaces, if it exists
  std::string buffer_;
  size_t written_ = 0;  // bytes of the result so far
};
