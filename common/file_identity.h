// Telling whether two names, or an open file and a name, are one file, so a
// program can refuse to write its output over its own input.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

// A file as the file system knows it, whatever name or link reaches it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool regular = false;  // a regular file, the only kind an output can destroy
};

// The file that `path` names, symbolic links followed; nothing when no such
// file exists (a dangling link included) or it cannot be looked at.
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

// The file that `info` tells of, as fstat or stat filled it in.
FileIdentity IdentityOf(const struct stat& info);

// The file open on descriptor `fd` (standard input, say).
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// True when both are the same regular file.  A terminal, pipe or device that
// is both input and output loses nothing when written, so it does not count.
bool IsSameRegularFile(const std::optional<FileIdentity>& a,
                       const std::optional<FileIdentity>& b);
