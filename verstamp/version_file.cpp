#include "version_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

int ReadVersionFile(const std::string& path, VersionFile& file) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return errno;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return EISDIR;
  }
  std::string contents;
  const int status = ReadAll(fd, kLargestVersionFile, contents);
  close(fd);
  if (status != 0) return status;
  file.too_large = contents.size() > kLargestVersionFile;
  if (!file.too_large) SplitFirstLine(contents, file);
  file.empty = contents.empty();
  return 0;
}

WriteOutcome WriteVersionFile(const std::string& path, const std::string& contents) {
  WriteOutcome outcome;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    outcome.open_error = errno;
    return outcome;
  }
  std::size_t done = 0;
  while (done < contents.size() && outcome.write_error == 0) {
    const ssize_t put = write(fd, contents.data() + done, contents.size() - done);
    if (put < 0 && errno != EINTR) outcome.write_error = errno;
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  if (close(fd) != 0 && outcome.write_error == 0) outcome.write_error = errno;
  return outcome;
}
