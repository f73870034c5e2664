// Reading an input whole, with a bound on how much of it may arrive.
//
// Programs of the suite hold their inputs in memory.  A name such as
// /dev/zero, a FIFO fed by an endless writer or a file of many gigabytes
// would otherwise grow the process until the system kills it; the bound
// stops the read as it goes, so that the program can say which file it was.
#pragma once
#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "file_identity.h"

// The most bytes that one input may hold: 1 GiB.
constexpr std::size_t kInputSizeLimit = std::size_t{1} << 30;

// The same in the words that messages use.
constexpr const char kInputSizeLimitText[] = "1 GiB";

struct BoundedRead {
  enum Status {
    kComplete,  // every byte up to the end was handed over
    kTooLarge,  // more than the bound would have come
    kFailed,    // the input could not be opened or read: see `error`
    kNotRegular,  // a FIFO, device or socket where only a regular file may be read
  };
  Status status = kFailed;
  int error = 0;                         // the errno of kFailed
  std::optional<FileIdentity> identity;  // the file that was opened, if one was
};

// Receives the bytes of an input piece by piece, in order.
using PieceSink = std::function<void(const char* data, std::size_t size)>;

// Learns the size of a regular file before its bytes arrive, to make room for
// them at once.  Only a hint: a file may grow or shrink while it is read.
using SizeHint = std::function<void(std::size_t size)>;

// Which files a read accepts.  A name the user gives on the command line may
// be a device or a FIFO on purpose (/dev/stdin, a pipe); a name that a
// program finds by itself (a configuration file, an include) must be a
// regular file: a FIFO there would wait for a writer forever, a device
// could read without end.
enum class FileKinds { kAny, kRegularOnly };

// Opens `path` and hands its bytes to `take` until the end.  Past `limit`
// bytes the read stops with kTooLarge; at most `limit` bytes have then been
// handed over.  A regular file larger than `limit` is refused before any of
// it is read.  A directory fails with EISDIR.  With kRegularOnly any other
// kind of file gives kNotRegular, without waiting at the open or reading.
BoundedRead ReadFileBounded(const std::string& path, std::size_t limit, const PieceSink& take,
                            const SizeHint& hint = nullptr, FileKinds kinds = FileKinds::kAny);

// The same for a stream that is open already, such as standard input.
BoundedRead ReadStreamBounded(std::istream& in, std::size_t limit, const PieceSink& take);

// Sees a piece of input in the place where it has just arrived, at the end
// of the text, and may drop bytes of it by moving the rest down; returns how
// many bytes it kept there.
using PieceFilter = std::function<std::size_t(char* piece, std::size_t size)>;

// Reads `path` whole onto the end of `text`, every byte read straight into
// its place: a regular file's size makes room for it at once, so that it
// arrives in one read and is never copied; an input of no known size (a
// pipe, a device) grows the text a piece at a time.  The limit counts every
// byte read, dropped ones too, and is kept as ReadFileBounded keeps it; a
// text of several megabytes is advised onto huge pages (large_memory.h).
// `kinds` as for ReadFileBounded.
BoundedRead ReadFileInto(const std::string& path, std::size_t limit, std::string& text,
                         const PieceFilter& keep = nullptr, FileKinds kinds = FileKinds::kAny);

// The same for a stream that is open already.
BoundedRead ReadStreamInto(std::istream& in, std::size_t limit, std::string& text,
                           const PieceFilter& keep = nullptr);
