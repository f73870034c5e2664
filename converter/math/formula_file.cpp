#include "math/formula_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/text.h"

bool CreateMathTeX(const std::string& filename, FILE** f) {
  const int fd = open(filename.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  *f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (*f == nullptr && fd >= 0) close(fd);
  return *f != nullptr;
}

int OpenMathTeX(CoreState& q, const std::string& filename, FILE** f) {
  if (!CreateMathTeX(filename, f)) error(q, StrFormat("Error opening Math-TeX-file %s", filename.c_str()));
  return 1;
}

int CloseMath(CoreState& q, FILE** f) {
  if (*f == nullptr) return 1;
  std::fputc('\n', *f);
  bool ok = !std::ferror(*f);
  ok = std::fclose(*f) == 0 && ok;
  *f = nullptr;
  if (!ok) warning(q, "error closing Math-TeX-File");
  return 1;
}
