/*
 * Turns the results of stat and fstat into one comparable identity, so that a path and an open
 * descriptor can be matched.
 */
#include "file_identity.h"

#include <sys/stat.h>

FileIdentity IdentityOf(const struct stat& info) {
  return FileIdentity{info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

bool IsSameRegularFile(const std::optional<FileIdentity>& a,
                       const std::optional<FileIdentity>& b) {
  // Inode numbers repeat across devices, so both must agree. An empty identity matches nothing,
  // not even another empty one.
  return a && b && a->regular && b->regular && a->device == b->device && a->inode == b->inode;
}
