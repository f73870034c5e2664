#include "external/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "conversion.h"
#include "core/text.h"
#include "external/signal_guard.h"

namespace {

// Where the temporary files go: TMPDIR, or /tmp without it; a relative
// TMPDIR is taken from the starting directory.
std::string TempRoot(const CoreState& q) {
  const char* env = std::getenv("TMPDIR");
  std::string root = env != nullptr && *env != '\0' ? env : "/tmp";
  if (root[0] != '/' && !q.InitialDir.empty()) root = q.InitialDir + "/" + root;
  return root;
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Folders below the private one come only from the commands; deeper than
// this is no work of theirs, and the recursion stays bounded.
constexpr int kDeepestFolder = 16;

void RemoveTreeAt(int parent, const char* name, int depth);

// One pass over an open folder, removing what it lists; true when it
// removed anything (entries removed while the folder is read may hide
// others, so the caller reads it again until a pass removes nothing).
bool RemoveEntries(int fd, int depth) {
  alignas(8) char buffer[2048];
  bool removed = false;
  for (;;) {
    const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (n <= 0) return removed;
    for (long at = 0; at < n;) {
      const struct dirent64* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (IsDotOrDotDot(entry->d_name)) continue;
      if (entry->d_type == DT_DIR || (unlinkat(fd, entry->d_name, 0) != 0 && errno == EISDIR)) {
        if (depth < kDeepestFolder) RemoveTreeAt(fd, entry->d_name, depth + 1);
      }
      removed = true;
    }
  }
}

void RemoveTreeAt(int parent, const char* name, int depth) {
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    unlinkat(parent, name, 0);
    return;
  }
  for (int pass = 0; pass < 4 && RemoveEntries(fd, depth); ++pass) lseek(fd, 0, SEEK_SET);
  close(fd);
  unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

void RemoveFolderTree(const char* path) {
  const int saved_errno = errno;
  RemoveTreeAt(AT_FDCWD, path, 0);
  errno = saved_errno;
}

bool MakePrivateFolder(Conversion& q, std::string& problem) {
  if (!q.external.RunDir.empty()) return true;
  const std::string root = TempRoot(q);
  std::string path = root + "/quillet-XXXXXX";
  if (mkdtemp(&path[0]) == nullptr) {
    problem = StrFormat("Cannot create a temporary directory in %s%s", root.c_str(), Reason(errno).c_str());
    return false;
  }
  q.external.RunDir = path;
  q.external.KeepFiles = q.Debug != 0;
  GuardFolder(path.c_str(), q.external.KeepFiles);
  return true;
}

ExternalState::~ExternalState() {
  if (RunDir.empty()) return;
  UnguardFolder(RunDir.c_str());
  if (!KeepFiles) RemoveFolderTree(RunDir.c_str());
}
