#include "core/output.h"

char* OutputBuffer::WriteDigits(char* to, unsigned long long v) {
  size_t digits = 1;
  for (unsigned long long rest = v; rest >= 10; rest /= 10) ++digits;
  char* const end = to + digits;
  for (char* p = end; p != to;) {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return end;
}
