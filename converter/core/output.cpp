#include "core/output.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Writes the digits of v backwards so that they end just before `end`;
// returns where they begin.
char* DecimalDigits(unsigned long long v, char* end) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return end;
}

}  // namespace

void OutputBuffer::put_number(long long v) {
  char digits[24];
  char* const end = digits + sizeof digits;
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  const unsigned long long magnitude =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char* start = DecimalDigits(magnitude, end);
  if (v < 0) *--start = '-';
  put(start, static_cast<size_t>(end - start));
}

void OutputBuffer::putf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  for (;;) {
    const char* percent = fmt;
    while (*percent != '%' && *percent != '\0') ++percent;
    put(fmt, static_cast<size_t>(percent - fmt));
    if (*percent == '\0') break;
    const char* spec = percent + 1;
    if (*spec == 'd' || *spec == 'i') {
      put_number(va_arg(ap, int));
    } else if (*spec == 'l' && (spec[1] == 'd' || spec[1] == 'i')) {
      put_number(va_arg(ap, long));
      ++spec;
    } else if (*spec == 's') {
      const char* text = va_arg(ap, const char*);
      put(text != nullptr ? text : "(null)");  // what the C library writes for it
    } else if (*spec == 'c') {
      put(static_cast<char>(va_arg(ap, int)));
    } else if (*spec == '%') {
      put('%');
    } else {
      // The rest of the format, with the arguments not yet taken, goes to
      // the C library as a whole.
      va_list copy;
      va_copy(copy, ap);
      char small[256];
      const int n = std::vsnprintf(small, sizeof small, percent, ap);
      if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        put(small, static_cast<size_t>(n));
      } else if (n > 0) {
        std::unique_ptr<char[]> large(new char[static_cast<size_t>(n) + 1]);
        std::vsnprintf(large.get(), static_cast<size_t>(n) + 1, percent, copy);
        put(large.get(), static_cast<size_t>(n));
      }
      va_end(copy);
      break;
    }
    fmt = spec + 1;
  }
  va_end(ap);
}
