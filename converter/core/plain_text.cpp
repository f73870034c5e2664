#include "core/plain_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <initializer_list>
#endif

namespace {

// One byte at a time: the end of the plain bytes from p on, then a blank
// joins when a plain byte stands before it.
size_t ByteByByte(const unsigned char* text, size_t p, bool single_blanks) {
  for (;;) {
    while (kPlain.is[text[p]]) ++p;
    if (!single_blanks || text[p] != ' ' || !kPlain.is[text[p - 1]]) return p;
    ++p;
  }
}

#if defined(__SSE2__)
// Sixteen bytes at a time: which of them are plain, found by comparing all
// sixteen with each byte that has a rule of its own.  Words end every few
// bytes, and a loop that tests each byte mispredicts at every word end; this
// one decides sixteen bytes with one branch.
int PlainMask(__m128i v) {
  // 0x21..0x7d: above the blank as signed bytes (so 0x80..0xff are out) and
  // below the tilde.
  __m128i plain = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x20)),
                                _mm_cmplt_epi8(v, _mm_set1_epi8('~')));
  // Less the other bytes with rules: $ % & ' differ only in their two lowest
  // bits, ^ _ in the lowest, < > in the second; the rest one by one.
  const auto in_group = [v](int clear, char first) {
    return _mm_cmpeq_epi8(_mm_andnot_si128(_mm_set1_epi8(static_cast<char>(clear)), v), _mm_set1_epi8(first));
  };
  __m128i rule = _mm_or_si128(in_group(3, '$'), _mm_or_si128(in_group(1, '^'), in_group(2, '<')));
  for (char c : {'"', '-', '\\', '`', '{', '}'}) rule = _mm_or_si128(rule, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
  return _mm_movemask_epi8(_mm_andnot_si128(rule, plain));
}

int BlankMask(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))); }
#endif

}  // namespace

size_t PlainRunEnd(const char* text, size_t n, size_t from, bool single_blanks) {
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text);
  size_t p = from;
#if defined(__SSE2__)
  // Byte i of a block belongs to the run when it is plain, or when it is a
  // blank joining (single_blanks) and byte i - 1 is plain; for byte 0 that is
  // the byte before the block, which the run has already taken.
  while (p + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
    const int plain = PlainMask(v);
    int joins = plain;
    if (single_blanks) {
      const int before_plain = ((plain << 1) & 0xffff) | (kPlain.is[bytes[p - 1]] ? 1 : 0);
      joins |= BlankMask(v) & before_plain;
    }
    if (joins != 0xffff) return p + static_cast<size_t>(__builtin_ctz(~joins));
    p += 16;
  }
#else
  (void)n;
#endif
  return ByteByByte(bytes, p, single_blanks);
}
