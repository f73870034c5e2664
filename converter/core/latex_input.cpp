#include "core/latex_input.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/messages.h"
#include "core/text.h"

namespace {

// The end of the run of NUL bytes that starts at `p`, found a word at a time:
// an endless stream of them (/dev/zero) is skipped at the speed of memory.
const char* SkipNuls(const char* p, const char* end) {
  uint64_t word;
  while (end - p >= static_cast<ptrdiff_t>(sizeof word)) {
    std::memcpy(&word, p, sizeof word);
    if (word != 0) break;
    p += sizeof word;
  }
  while (p < end && *p == '\0') ++p;
  return p;
}

// Drops the NUL bytes of a piece that has just arrived at the end of the
// text, where it lies, counting them; returns how many bytes are kept.
// A piece without any, the usual one, is looked at once by memchr.
size_t DropNuls(char* piece, size_t size, size_t& dropped) {
  char* const end = piece + size;
  char* to = static_cast<char*>(std::memchr(piece, '\0', size));
  if (to == nullptr) return size;
  const char* from = to;
  while (from < end) {
    const char* next = SkipNuls(from, end);
    dropped += static_cast<size_t>(next - from);
    const void* nul = std::memchr(next, '\0', static_cast<size_t>(end - next));
    const char* stop = nul != nullptr ? static_cast<const char*>(nul) : end;
    std::memmove(to, next, static_cast<size_t>(stop - next));
    to += stop - next;
    from = stop;
  }
  return static_cast<size_t>(to - piece);
}

}  // namespace

LatexInput ReadLatexFile(const std::string& path, size_t limit, std::string& text, FileKinds kinds) {
  LatexInput input;
  text.clear();
  size_t& dropped = input.nul_bytes;
  input.read = ReadFileInto(
      path, limit, text, [&dropped](char* piece, size_t size) { return DropNuls(piece, size, dropped); }, kinds);
  FoldCrLf(text);
  return input;
}

LatexInput ReadLatexStream(std::istream& in, size_t limit, std::string& text) {
  LatexInput input;
  text.clear();
  size_t& dropped = input.nul_bytes;
  input.read = ReadStreamInto(in, limit, text, [&dropped](char* piece, size_t size) {
    return DropNuls(piece, size, dropped);
  });
  FoldCrLf(text);
  return input;
}

void WarnDroppedNuls(CoreState& q, const std::string& shown_name, size_t count) {
  if (count == 0) return;
  warning(q, StrFormat("NUL bytes dropped from %s: %zu", shown_name.c_str(), count));
}
