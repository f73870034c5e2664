#include "bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "large_memory.h"

namespace {

// Large pieces keep the number of system calls small: a gigabyte takes a few
// thousand reads.
const std::size_t kPieceSize = std::size_t{1} << 18;
// An input of no known size is read into the text in pieces of what a pipe
// holds: the room for a piece is zeroed before the read fills it, and a
// larger room would mostly be zeroed for nothing.
const std::size_t kUnsizedPiece = std::size_t{1} << 16;

// Hands over `size` bytes unless that would pass the bound; then hands over
// what still fits and reports the excess.
bool TakeWithin(const char* data, std::size_t size, std::size_t limit, std::size_t& total,
                const PieceSink& take) {
  const std::size_t room = limit - total;
  const std::size_t fits = size < room ? size : room;
  if (fits > 0) take(data, fits);
  total += fits;
  return fits == size;
}

ssize_t ReadRetrying(int fd, char* to, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, to, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

BoundedRead ReadDescriptor(int fd, std::size_t limit, const PieceSink& take, BoundedRead result) {
  // Not a vector: its bytes would be zeroed first, only to be read over.
  const std::unique_ptr<char[]> piece(new char[kPieceSize]);
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ReadRetrying(fd, piece.get(), kPieceSize);
    if (got < 0) {
      result.status = BoundedRead::kFailed;
      result.error = errno;
      return result;
    }
    if (got == 0) break;
    if (!TakeWithin(piece.get(), static_cast<std::size_t>(got), limit, total, take)) {
      result.status = BoundedRead::kTooLarge;
      return result;
    }
  }
  result.status = BoundedRead::kComplete;
  return result;
}

// Opens `path` for reading and learns what it is.  Returns the descriptor,
// or -1 with `result` telling why not (a directory, a regular file over the
// limit, another kind than `kinds` accepts); *size is a regular file's
// size, and 0 for any other input.
int OpenWithin(const std::string& path, std::size_t limit, FileKinds kinds, BoundedRead& result,
               std::size_t* size) {
  *size = 0;
  // Without O_NONBLOCK the open of a FIFO waits for a writer; a regular file
  // reads the same either way.
  const int nonblock = kinds == FileKinds::kRegularOnly ? O_NONBLOCK : 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | nonblock);
  if (fd < 0) {
    result.error = errno;
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    result.error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // A directory opens for reading on Linux, but holds no text.
    result.error = EISDIR;
  } else if (kinds == FileKinds::kRegularOnly && !S_ISREG(info.st_mode)) {
    result.status = BoundedRead::kNotRegular;
  } else {
    result.identity = IdentityOf(info);
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
      result.status = BoundedRead::kTooLarge;
    } else {
      if (S_ISREG(info.st_mode)) *size = static_cast<std::size_t>(info.st_size);
      return fd;
    }
  }
  close(fd);
  return -1;
}

// Reads into the end of `text`, a piece at a time, by a `fill` that reads at
// most `want` bytes to `to` and returns how many came (0 at the end, -1 on
// an error with errno set).  `expected` is the size the input says it has:
// room for all of it is made at once and it is asked for in one piece; the
// input may still turn out longer or shorter.
template <typename Fill>
BoundedRead ReadIntoText(Fill fill, std::size_t expected, std::size_t limit, std::string& text,
                         const PieceFilter& keep, BoundedRead result) {
  const std::size_t start = text.size();
  text.reserve(start + expected + 1);
  AdviseHugePages(text.data(), text.capacity());
  std::size_t total = 0;  // bytes read, kept or not
  for (;;) {
    // What is still expected, else a piece; one byte past the limit tells
    // an input that is too large.  Past the expected size, the spare room
    // is asked for first, so that the read that meets the end grows nothing.
    std::size_t want = expected > total ? expected - total : kUnsizedPiece;
    if (expected > 0 && total >= expected && text.capacity() > text.size()) {
      want = text.capacity() - text.size();
    }
    if (want > limit - total + 1) want = limit - total + 1;
    const std::size_t at = text.size();
    text.resize(at + want);
    const ssize_t got = fill(&text[at], want);
    if (got < 0) {
      result.status = BoundedRead::kFailed;
      result.error = errno;
      text.resize(at);
      return result;
    }
    std::size_t arrived = static_cast<std::size_t>(got);
    const bool too_large = arrived > limit - total;
    if (too_large) arrived = limit - total;
    total += arrived;
    text.resize(at + (keep && arrived > 0 ? keep(&text[at], arrived) : arrived));
    if (too_large) {
      result.status = BoundedRead::kTooLarge;
      return result;
    }
    if (got == 0) break;
  }
  result.status = BoundedRead::kComplete;
  return result;
}

}  // namespace

BoundedRead ReadFileBounded(const std::string& path, std::size_t limit, const PieceSink& take,
                            const SizeHint& hint, FileKinds kinds) {
  BoundedRead result;
  std::size_t size;
  const int fd = OpenWithin(path, limit, kinds, result, &size);
  if (fd < 0) return result;
  if (hint && size > 0) hint(size);
  result = ReadDescriptor(fd, limit, take, result);
  close(fd);
  return result;
}

BoundedRead ReadStreamBounded(std::istream& in, std::size_t limit, const PieceSink& take) {
  const std::unique_ptr<char[]> piece(new char[kPieceSize]);
  std::size_t total = 0;
  BoundedRead result;
  while (in.read(piece.get(), static_cast<std::streamsize>(kPieceSize)) || in.gcount() > 0) {
    if (!TakeWithin(piece.get(), static_cast<std::size_t>(in.gcount()), limit, total, take)) {
      result.status = BoundedRead::kTooLarge;
      return result;
    }
  }
  if (in.bad()) {
    result.error = EIO;
    return result;
  }
  result.status = BoundedRead::kComplete;
  return result;
}

BoundedRead ReadFileInto(const std::string& path, std::size_t limit, std::string& text,
                         const PieceFilter& keep, FileKinds kinds) {
  BoundedRead result;
  std::size_t size;
  const int fd = OpenWithin(path, limit, kinds, result, &size);
  if (fd < 0) return result;
  const auto fill = [fd](char* to, std::size_t want) { return ReadRetrying(fd, to, want); };
  result = ReadIntoText(fill, size, limit, text, keep, result);
  close(fd);
  return result;
}

BoundedRead ReadStreamInto(std::istream& in, std::size_t limit, std::string& text, const PieceFilter& keep) {
  const auto fill = [&in](char* to, std::size_t want) -> ssize_t {
    if (!in.read(to, static_cast<std::streamsize>(want)) && in.bad()) {
      errno = EIO;
      return -1;
    }
    return static_cast<ssize_t>(in.gcount());
  };
  return ReadIntoText(fill, 0, limit, text, keep, BoundedRead());
}
