#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBlock = 1 << 16;

}  // namespace

InputFile InputFile::FromText(std::string text) {
  InputFile file;
  file.data_ = std::move(text);
  return file;
}

int InputFile::Open(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  identity_ = IdentityOfDescriptor(fd);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) data_.reserve(static_cast<size_t>(st.st_size));
  char block[kBlock];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n > 0) {
      data_.append(block, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error_ = errno;  // a directory, for one, opens but cannot be read
      break;
    }
  }
  ::close(fd);
  return 0;
}

InputFile::Read InputFile::ReadLine(std::string& line) {
  if (pos_ >= data_.size()) return error_ != 0 ? Read::kError : Read::kEnd;
  size_t end = data_.find('\n', pos_);
  const bool has_line_feed = end != std::string::npos;
  if (!has_line_feed) end = data_.size();
  size_t length = end - pos_;
  if (has_line_feed && length > 0 && data_[end - 1] == '\r') --length;
  line.assign(data_, pos_, length);
  pos_ = has_line_feed ? end + 1 : end;
  return Read::kLine;
}

ResultFile::~ResultFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ResultFile::Open(const std::string& name, const InputFile& source) {
  // Opened without truncating first, so that the source can be recognised
  // before anything is lost.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const std::optional<FileIdentity> identity = IdentityOfDescriptor(fd);
  if (IsSameRegularFile(identity, source.identity())) {
    ::close(fd);
    return kIsTheSource;
  }
  // A device or a FIFO is written as it is; only a file has contents to drop.
  if (identity && identity->regular && ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  fd_ = fd;
  return 0;
}

void ResultFile::WriteLine(std::string_view line) {
  buffer_.append(line);
  buffer_ += '\n';
  if (buffer_.size() >= kBlock) Flush();
}

void ResultFile::Flush() {
  if (fd_ < 0) return;
  size_t done = 0;
  while (done < buffer_.size() && error_ == 0) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  buffer_.clear();
}

int ResultFile::Close() {
  if (fd_ < 0) return error_;
  Flush();
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_;
}
