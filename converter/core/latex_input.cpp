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

// Appends a piece to `text` without its NUL bytes, counting them.
class NulDroppingSink {
 public:
  NulDroppingSink(std::string& text, size_t& dropped) : text_(text), dropped_(dropped) {}
  void operator()(const char* data, size_t size) const {
    const char* end = data + size;
    while (data < end) {
      const void* nul = std::memchr(data, '\0', static_cast<size_t>(end - data));
      const char* stop = nul != nullptr ? static_cast<const char*>(nul) : end;
      text_.append(data, static_cast<size_t>(stop - data));
      data = SkipNuls(stop, end);
      dropped_ += static_cast<size_t>(data - stop);
    }
  }

 private:
  std::string& text_;
  size_t& dropped_;
};

}  // namespace

LatexInput ReadLatexFile(const std::string& path, size_t limit, std::string& text, FileKinds kinds) {
  LatexInput input;
  text.clear();
  input.read = ReadFileBounded(path, limit, NulDroppingSink(text, input.nul_bytes),
                               [&text](size_t size) { text.reserve(size); }, kinds);
  FoldCrLf(text);
  return input;
}

LatexInput ReadLatexStream(std::istream& in, size_t limit, std::string& text) {
  LatexInput input;
  text.clear();
  input.read = ReadStreamBounded(in, limit, NulDroppingSink(text, input.nul_bytes));
  FoldCrLf(text);
  return input;
}

void WarnDroppedNuls(CoreState& q, const std::string& shown_name, size_t count) {
  if (count == 0) return;
  warning(q, StrFormat("NUL bytes dropped from %s: %zu", shown_name.c_str(), count));
}
