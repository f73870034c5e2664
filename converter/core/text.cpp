/*
 * Formats message text, trims strings and loads whole text files. The variadic formatter hands its
 * arguments to the list version, which does the work; both file readers go through one bounded
 * read and then fold line ends, so callers see LF where the file had CR LF.
 */
#include "core/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string StrFormat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string out = StrFormatList(fmt, ap);
  va_end(ap);
  return out;
}

std::string StrFormatList(const char* fmt, va_list ap) {
  // Most texts are short control words: format into a small buffer first and
  // format again only when the text is longer.
  char small[256];
  va_list copy;
  // The first vsnprintf uses up ap, so a second pass needs its own copy, taken beforehand.
  va_copy(copy, ap);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  std::string out;
  // A length of 255 still fits beside the terminating zero; 256 takes the second pass. A negative
  // result, an encoding error, gives an empty string.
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

std::string Reason(int error) {
  if (error == 0) return std::string();
  return std::string(" (") + std::strerror(error) + ")";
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
  // Nothing before the first CR moves. From there w never passes r, so no unread byte is
  // overwritten; CR CR LF becomes CR LF.
  size_t w = static_cast<size_t>(static_cast<const char*>(first_cr) - data.data());
  for (size_t r = w; r < n; ++r) {
    if (data[r] == '\r' && r + 1 < n && data[r + 1] == '\n') continue;
    data[w++] = data[r];
  }
  data.resize(w);
}

BoundedRead ReadTextFileWithin(const std::string& path, std::string& contents) {
  contents.clear();
  const BoundedRead read = ReadFileInto(path, kInputSizeLimit, contents, nullptr, FileKinds::kRegularOnly);
  FoldCrLf(contents);
  return read;
}

bool ReadTextFile(const std::string& path, std::string& contents) {
  return ReadTextFileWithin(path, contents).status == BoundedRead::kComplete;
}

std::string TrimmedBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\n");
  return text.substr(first, last - first + 1);
}
