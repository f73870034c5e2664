/*
 * Opens a formula's document as a new file and holds write errors back until the close, which
 * reports them in one warning.
 */
#include "math/formula_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/text.h"

bool CreateMathTeX(const std::string& filename, FILE** f) {
  const int fd = open(filename.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  *f = fd < 0 ? nullptr : fdopen(fd, "wb");
  // fdopen owns the descriptor only when it succeeds.
  if (*f == nullptr && fd >= 0) close(fd);
  return *f != nullptr;
}

int OpenMathTeX(CoreState& q, const std::string& filename, FILE** f) {
  if (!CreateMathTeX(filename, f)) {
    error(q, StrFormat("Error opening Math-TeX-file %s%s", filename.c_str(), Reason(errno).c_str()));
  }
  return 1;
}

int CloseMath(CoreState& q, FILE** f) {
  if (*f == nullptr) return 1;
  std::fputc('\n', *f);
  // A write that failed earlier leaves only the stream's error flag: errno then stays 0 and the
  // warning says EIO.
  errno = 0;
  bool ok = std::fflush(*f) == 0 && !std::ferror(*f);
  int reason = ok ? 0 : errno;
  // Runs even after a failed flush, to release the stream; the first reason is kept.
  if (std::fclose(*f) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  *f = nullptr;
  if (!ok) warning(q, "error closing Math-TeX-File" + Reason(reason != 0 ? reason : EIO));
  return 1;
}
