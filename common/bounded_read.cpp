#include "bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

// Large pieces keep the number of system calls small: a gigabyte takes a few
// thousand reads.
const std::size_t kPieceSize = std::size_t{1} << 18;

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

// A piece buffer left as it comes: every byte of it is written by the read
// before it is looked at, and clearing a quarter megabyte per file would cost
// more than reading a small file does.
std::unique_ptr<char[]> NewPiece() { return std::unique_ptr<char[]>(new char[kPieceSize]); }

BoundedRead ReadDescriptor(int fd, std::size_t limit, const PieceSink& take, BoundedRead result) {
  const std::unique_ptr<char[]> piece = NewPiece();
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = read(fd, piece.get(), kPieceSize);
    if (got < 0 && errno == EINTR) continue;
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

}  // namespace

BoundedRead ReadFileBounded(const std::string& path, std::size_t limit, const PieceSink& take,
                            const SizeHint& hint, FileKinds kinds) {
  BoundedRead result;
  // Without O_NONBLOCK the open of a FIFO waits for a writer; a regular file
  // reads the same either way.
  const int nonblock = kinds == FileKinds::kRegularOnly ? O_NONBLOCK : 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | nonblock);
  if (fd < 0) {
    result.error = errno;
    return result;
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
    result.identity = IdentityOfDescriptor(fd);
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
      result.status = BoundedRead::kTooLarge;
    } else {
      if (hint && S_ISREG(info.st_mode)) hint(static_cast<std::size_t>(info.st_size));
      result = ReadDescriptor(fd, limit, take, result);
    }
  }
  close(fd);
  return result;
}

BoundedRead ReadStreamBounded(std::istream& in, std::size_t limit, const PieceSink& take) {
  const std::unique_ptr<char[]> piece = NewPiece();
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
