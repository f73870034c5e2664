#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

namespace {

// More links than this in a row are taken for a loop, as the system does.
const int kMaxLinks = 40;

// The new file's name keeps this much of the target's name, so the name
// stays within the system's limit however long the target's is.
const std::size_t kNameStemLength = 64;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows `path` through symbolic links to the name of the file itself, which
// need not exist yet (a dangling link names the file to create).  Returns 0
// or an errno.
int ResolveLinks(std::string& path) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == sizeof link) return ENAMETOOLONG;
    const std::string points_to(link, static_cast<std::size_t>(length));
    path = points_to[0] == '/' ? points_to : DirectoryOf(path) + "/" + points_to;
  }
  return ELOOP;
}

// Puts the current directory before a relative `path`, so the file is
// completed where it was begun even if the program changes directory between.
int MakeAbsolute(std::string& path) {
  if (path[0] == '/') return 0;
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr) return errno;
  path = std::string(here) + "/" + path;
  return 0;
}

// Sixteen hexadecimal digits from the system's random source.
std::string RandomSuffix() {
  static const char kDigits[] = "0123456789abcdef";
  std::random_device source;
  std::string suffix;
  for (int i = 0; i < 4; ++i) {
    unsigned value = source();
    for (int k = 0; k < 4; ++k, value >>= 4) suffix += kDigits[value & 0xf];
  }
  return suffix;
}

// Gives the new file the target's owner where the system allows it, and the
// target's permission bits.  Set-user-ID and set-group-ID bits are kept only
// when the owner could be kept too.
void CopyOwnerAndMode(int fd, const struct stat& target) {
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return;
  if (mine.st_uid != target.st_uid || mine.st_gid != target.st_gid) {
    if (fchown(fd, target.st_uid, target.st_gid) != 0) {
      (void)fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    }
    fstat(fd, &mine);
  }
  mode_t mode = target.st_mode & 07777;
  if (mine.st_uid != target.st_uid || mine.st_gid != target.st_gid) mode &= 01777;
  (void)fchmod(fd, mode);
}

int CloseReporting(int fd) {
  // Linux closes the descriptor even when close fails, so it is never retried.
  return close(fd) == 0 ? 0 : errno;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

int ReplacementFile::Open(const std::string& target) {
  Discard();
  error_ = 0;
  if (target.empty()) return ENOENT;
  target_ = target;
  if (const int error = MakeAbsolute(target_)) return error;
  // Looked at through its links first: /dev/stdout on a pipe is a link that
  // only the system can follow, and is written in place like any non-file.
  struct stat info {};
  if (stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return OpenInPlace();
  if (const int error = ResolveLinks(target_)) return error;
  if (stat(target_.c_str(), &info) != 0) {
    return errno == ENOENT ? CreateBeside() : errno;
  }
  // Only a target the user may write is replaced, as with a write in place.
  const int probe = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) return errno;
  close(probe);
  return CreateBeside();
}

int ReplacementFile::OpenInPlace() {
  fd_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return fd_ < 0 ? errno : 0;
}

int ReplacementFile::CreateBeside() {
  const std::string stem = DirectoryOf(target_) + "/." + BaseNameOf(target_).substr(0, kNameStemLength) + ".";
  // The new file is readable by no more users than the target, or than the
  // umask allows for a new file, while it is being written.
  struct stat info {};
  const mode_t mode = stat(target_.c_str(), &info) == 0 ? (info.st_mode & 0666) : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + RandomSuffix() + ".tmp";
    fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temp_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int ReplacementFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  while (size > 0 && error_ == 0) {
    const ssize_t put = write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      error_ = errno;
    } else {
      data += put;
      size -= static_cast<std::size_t>(put);
    }
  }
  return error_;
}

int ReplacementFile::Commit() {
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  int error = error_;
  if (temp_.empty()) {
    const int closed = CloseReporting(fd_);
    fd_ = -1;
    return error != 0 ? error : closed;
  }
  if (error == 0) error = MoveIntoPlace();
  if (error != 0) Discard();
  return error;
}

// Flushes the new file to disk, so a crash right after the rename cannot
// leave an empty file in the target's place, and renames it over the target.
int ReplacementFile::MoveIntoPlace() {
  struct stat target {};
  if (stat(target_.c_str(), &target) == 0 && S_ISREG(target.st_mode)) CopyOwnerAndMode(fd_, target);
  if (fsync(fd_) != 0) return errno;
  const int closed = CloseReporting(fd_);
  fd_ = -1;
  if (closed != 0) return closed;
  if (rename(temp_.c_str(), target_.c_str()) != 0) return errno;
  temp_.clear();
  return 0;
}

void ReplacementFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

int ReplaceFileWhole(const std::string& target, std::string_view contents) {
  ReplacementFile file;
  if (const int error = file.Open(target)) return error;
  if (const int error = file.Write(contents.data(), contents.size())) return error;
  return file.Commit();
}
