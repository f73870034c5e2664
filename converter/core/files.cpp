#include "core/files.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

#include "core/late_output.h"
#include "core/messages.h"
#include "core/text.h"

int PrepareTex(CoreState& q, const std::string* filename, std::istream& in) {
  std::string text;
  if (filename == nullptr) {
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    FoldCrLf(text);
  } else if (!ReadTextFile(*filename, text)) {
    error(q, StrFormat("Error opening LATEX-file %s", filename->c_str()));
  }
  // The RTF is about as long as the LaTeX: room for it up front saves
  // copying the output while it grows.
  q.fRtf.reserve(text.size() + text.size() / 4 + 4096);
  q.fTex = InputSource(std::move(text));
  return 1;
}

int PrepareRtf(CoreState& q, const std::string& filename) {
  q.fRtfFile = filename.empty() ? nullptr : std::fopen(filename.c_str(), "wb");
  if (q.fRtfFile == nullptr) error(q, StrFormat("Error opening RTF-file %s", filename.c_str()));
  return 1;
}

int CloseTex(CoreState& q) {
  q.fTex = InputSource();
  return 1;
}

namespace {

bool WriteCollected(CoreState& q) {
  if (q.fRtfFile == nullptr) return true;
  FILE* file = q.fRtfFile;
  bool ok = WriteFilledOutput(q, [file](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  });
  ok = std::fclose(q.fRtfFile) == 0 && ok;
  q.fRtfFile = nullptr;
  return ok;
}

}  // namespace

int CloseRtf(CoreState& q) {
  q.fRtf.put("}\n");
  if (WriteCollected(q)) return 1;
  warning(q, "error closing RTF-File");
  return 0;
}

void FlushPartialRtf(CoreState& q) { WriteCollected(q); }

int OpenMathTeX(CoreState& q, const std::string& filename, FILE** f) {
  const int fd = open(filename.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  *f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (*f == nullptr) {
    if (fd >= 0) close(fd);
    error(q, StrFormat("Error opening Math-TeX-file %s", filename.c_str()));
  }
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

void SaveInitialDir(CoreState& q) {
  char buffer[PATH_MAX];
  q.InitialDir = getcwd(buffer, sizeof buffer) ? buffer : "";
  q.fStd << "\nInitial directory is " << q.InitialDir;
}

void RestoreInitialDir(CoreState& q) {
  if (q.InitialDir.empty()) return;
  Trace(q, "\ncd " + q.InitialDir);
  if (chdir(q.InitialDir.c_str()) != 0) {
    warning(q, StrFormat("cannot return to directory %s", q.InitialDir.c_str()));
  }
}
