#include "console_stream.h"

#include <string>

#include "console_text.h"

namespace {

// Tabs and line feeds pass; every other control byte is escaped.
bool PassesAsIs(unsigned char c) { return c >= 0x20 ? c != 0x7f : (c == '\n' || c == '\t'); }

}  // namespace

ConsoleStreamBuf::int_type ConsoleStreamBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// Runs of plain bytes go on in one piece; each control byte becomes its
// escaped form.  Reports all of `n` as written unless the target failed.
std::streamsize ConsoleStreamBuf::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  const std::streamsize given = n;
  bytes_written_ += static_cast<std::size_t>(n);
  if (!written_ && drop_leading_line_feed_ && s[0] == '\n') {
    ++s;
    --n;
  }
  if (n == 0) return given;
  written_ = true;
  // An escaped control byte ends in a visible character.
  last_ = PassesAsIs(static_cast<unsigned char>(s[n - 1])) ? s[n - 1] : 'x';
  std::streamsize start = 0;
  for (std::streamsize i = 0; i <= n; ++i) {
    if (i < n && PassesAsIs(static_cast<unsigned char>(s[i]))) continue;
    if (i > start && target_->sputn(s + start, i - start) != i - start) return 0;
    if (i < n) {
      const std::string shown = EscapeControlBytes(std::string_view(s + i, 1));
      const auto size = static_cast<std::streamsize>(shown.size());
      if (target_->sputn(shown.data(), size) != size) return 0;
    }
    start = i + 1;
  }
  return given;
}

int ConsoleStreamBuf::sync() { return target_->pubsync(); }
