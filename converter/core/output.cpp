#include "core/output.h"

namespace {

// "00" to "99": the digits of a number are written two at a time.
struct DigitPairs {
  char text[200] = {};
  constexpr DigitPairs() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// The number of decimal digits of v, counted by comparisons: the numbers of
// an RTF (sizes, indents, twips) have a few digits, and the comparisons stop
// there.
int DigitCount(unsigned long long v) {
  int digits = 1;
  for (unsigned long long bound = 10; v >= bound; bound *= 10) {
    ++digits;
    if (digits == 20) break;  // 10^19 and beyond: the next bound would overflow
  }
  return digits;
}

}  // namespace

char* OutputBuffer::WriteDigits(char* to, unsigned long long v) {
  char* const end = to + DigitCount(v);
  char* p = end;
  while (v >= 100) {
    const unsigned pair = static_cast<unsigned>(v % 100);
    v /= 100;
    p -= 2;
    p[0] = kDigitPairs.text[2 * pair];
    p[1] = kDigitPairs.text[2 * pair + 1];
  }
  if (v >= 10) {
    p -= 2;
    p[0] = kDigitPairs.text[2 * v];
    p[1] = kDigitPairs.text[2 * v + 1];
  } else {
    *--p = static_cast<char>('0' + v);
  }
  return end;
}
