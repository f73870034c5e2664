#include "version_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "replace_file.h"

namespace {

// Reads at most `limit` + 1 bytes of `fd`, enough to tell a too large file.
int ReadAll(int fd, std::size_t limit, std::string& contents) {
  char buffer[65536];
  while (contents.size() <= limit) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  return 0;
}

void SplitFirstLine(const std::string& contents, VersionFile& file) {
  file.empty = contents.empty();
  const std::size_t newline = contents.find('\n');
  file.first_line = contents.substr(0, newline);
  file.line_end = "\n";
  if (newline != std::string::npos) file.rest = contents.substr(newline + 1);
  // A CR LF line end stays CR LF when the line is written back.
  if (newline != std::string::npos && !file.first_line.empty() && file.first_line.back() == '\r') {
    file.first_line.pop_back();
    file.line_end = "\r\n";
  }
}

ReadResult FailureOf(int error) {
  return {error == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed, error};
}

// Opens `path` for reading if it is a regular file.  The type is looked at
// before the open, so a FIFO is never opened (that would wait for a writer),
// and again on the open file, in case the name was changed in between.
ReadResult OpenRegularFile(const std::string& path, int& fd) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return FailureOf(errno);
  if (S_ISDIR(info.st_mode)) return {ReadStatus::kFailed, EISDIR};
  if (!S_ISREG(info.st_mode)) return {ReadStatus::kNotRegular, 0};
  fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailureOf(errno);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return {ReadStatus::kNotRegular, 0};
  }
  return {};
}

}  // namespace

ReadResult ReadVersionFile(const std::string& path, VersionFile& file) {
  int fd = -1;
  const ReadResult opened = OpenRegularFile(path, fd);
  if (opened.status != ReadStatus::kRead) return opened;
  std::string contents;
  const int error = ReadAll(fd, kLargestVersionFile, contents);
  close(fd);
  if (error != 0) return {ReadStatus::kFailed, error};
  file.too_large = contents.size() > kLargestVersionFile;
  if (!file.too_large) SplitFirstLine(contents, file);
  file.empty = contents.empty();
  return {};
}

int WriteVersionFile(const std::string& path, const std::string& contents) {
  return ReplaceFileWhole(path, contents);
}
