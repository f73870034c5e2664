#include "text.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

std::string StrFormat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[0], out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap);
  return out;
}

void TrimTrailingControls(std::string& s) {
  size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 32) --n;
  s.resize(n);
}

void FoldCrLf(std::string& data) {
  size_t w = 0;
  const size_t n = data.size();
  for (size_t r = 0; r < n; ++r) {
    if (data[r] == '\r' && r + 1 < n && data[r + 1] == '\n') continue;
    data[w++] = data[r];
  }
  data.resize(w);
}

bool ReadTextFile(const std::string& path, std::string& contents) {
  struct stat st;
  // A directory opens for reading on Linux but yields nothing: it is no file.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  FoldCrLf(contents);
  return true;
}
