#include "core/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

std::string StrFormat(const char* fmt, ...) {
  // Most texts are short control words: format into a small buffer first and
  // format again only when the text is longer.
  char small[256];
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0 && static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[0], out.size(), fmt, copy);
    out.resize(static_cast<size_t>(n));
  }
  va_end(copy);
  return out;
}

void TrimTrailingControls(std::string& s) {
  size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 32) --n;
  s.resize(n);
}

void FoldCrLf(std::string& data) {
  const size_t n = data.size();
  const void* first_cr = std::memchr(data.data(), '\r', n);
  if (first_cr == nullptr) return;
  size_t w = static_cast<size_t>(static_cast<const char*>(first_cr) - data.data());
  for (size_t r = w; r < n; ++r) {
    if (data[r] == '\r' && r + 1 < n && data[r + 1] == '\n') continue;
    data[w++] = data[r];
  }
  data.resize(w);
}

bool ReadTextFile(const std::string& path, std::string& contents) {
  struct stat st;
  // A directory opens for reading on Linux but yields nothing: it is no file.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  contents.clear();
  // The size is a hint only: a file may grow or shrink while it is read.
  contents.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) contents.append(buffer, n);
  bool ok = !std::ferror(in);
  std::fclose(in);
  FoldCrLf(contents);
  return ok;
}
