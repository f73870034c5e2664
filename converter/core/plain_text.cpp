#include "core/plain_text.h"

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLET_SHUFFLE_SCANS 1
#include <immintrin.h>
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

#ifdef QUILLET_SHUFFLE_SCANS
// Whether a byte is plain, as two lookups of 16 entries, one by its low four
// bits and one by its high four: the rows of the byte table (one per high
// nibble) that differ are given a bit each, `by_high` tells a byte's row
// bit, and `by_low` the row bits of the rows in which its low nibble is
// plain.  A byte is plain when the two share a bit.  Rows with no plain byte
// (the control bytes, and all of 0x80..0xff) have no bit.
struct NibbleTables {
  alignas(16) unsigned char by_low[16] = {};
  alignas(16) unsigned char by_high[16] = {};
  int rows = 0;  // rows given a bit; at most 8 fit a byte
  constexpr NibbleTables() {
    uint16_t row_bits[8] = {};
    for (int high = 0; high < 16; ++high) {
      uint16_t pattern = 0;
      for (int low = 0; low < 16; ++low) {
        if (kPlain.is[high * 16 + low]) pattern = static_cast<uint16_t>(pattern | (1u << low));
      }
      if (pattern == 0) continue;
      int row = 0;
      while (row < rows && row_bits[row] != pattern) ++row;
      if (row == rows) {
        if (rows == 8) {
          rows = 9;  // fails the check below
          return;
        }
        row_bits[rows++] = pattern;
      }
      by_high[high] = static_cast<unsigned char>(1u << row);
    }
    for (int row = 0; row < rows; ++row) {
      for (int low = 0; low < 16; ++low) {
        if (row_bits[row] & (1u << low)) by_low[low] = static_cast<unsigned char>(by_low[low] | (1u << row));
      }
    }
  }
};
constexpr NibbleTables kNibbles;
static_assert(kNibbles.rows <= 8, "the rows of plain bytes must fit the bits of a byte");

// Byte i of a block belongs to the run when it is plain, or when it is a
// blank joining (single_blanks) and byte i - 1 is plain; for byte 0 that is
// the byte before the block, which the run has already taken.  `plain` and
// `blanks` are the blocks' masks; the result is the first byte that does not
// belong, or the block's width.
template <typename Mask>
unsigned FirstOutOfRun(Mask plain, Mask blanks, bool single_blanks, bool plain_before) {
  Mask joins = plain;
  if (single_blanks) joins |= blanks & static_cast<Mask>((plain << 1) | (plain_before ? 1u : 0u));
  const Mask all = static_cast<Mask>(~Mask{0});
  if (joins == all) return sizeof(Mask) * 8;
  return static_cast<unsigned>(__builtin_ctzll(static_cast<unsigned long long>(static_cast<Mask>(~joins))));
}

__attribute__((target("ssse3"))) size_t Ssse3Scan(const unsigned char* bytes, size_t n, size_t p,
                                                   bool single_blanks) {
  const __m128i by_low = _mm_load_si128(reinterpret_cast<const __m128i*>(kNibbles.by_low));
  const __m128i by_high = _mm_load_si128(reinterpret_cast<const __m128i*>(kNibbles.by_high));
  const __m128i nibble = _mm_set1_epi8(0x0f);
  const __m128i blank = _mm_set1_epi8(' ');
  while (p + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
    const __m128i low = _mm_shuffle_epi8(by_low, _mm_and_si128(v, nibble));
    const __m128i high = _mm_shuffle_epi8(by_high, _mm_and_si128(_mm_srli_epi16(v, 4), nibble));
    const __m128i none = _mm_cmpeq_epi8(_mm_and_si128(low, high), _mm_setzero_si128());
    const auto plain = static_cast<uint16_t>(~_mm_movemask_epi8(none));
    const auto blanks = static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
    const unsigned out = FirstOutOfRun<uint16_t>(plain, blanks, single_blanks, kPlain.is[bytes[p - 1]]);
    if (out < 16) return p + out;
    p += 16;
  }
  return ByteByByte(bytes, p, single_blanks);
}

__attribute__((target("avx2"))) size_t Avx2Scan(const unsigned char* bytes, size_t n, size_t p,
                                                 bool single_blanks) {
  const __m256i by_low = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kNibbles.by_low)));
  const __m256i by_high =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kNibbles.by_high)));
  const __m256i nibble = _mm256_set1_epi8(0x0f);
  const __m256i blank = _mm256_set1_epi8(' ');
  while (p + 32 <= n) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + p));
    const __m256i low = _mm256_shuffle_epi8(by_low, _mm256_and_si256(v, nibble));
    const __m256i high = _mm256_shuffle_epi8(by_high, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
    const __m256i none = _mm256_cmpeq_epi8(_mm256_and_si256(low, high), _mm256_setzero_si256());
    const auto plain = ~static_cast<uint32_t>(_mm256_movemask_epi8(none));
    const auto blanks = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, blank)));
    const unsigned out = FirstOutOfRun<uint32_t>(plain, blanks, single_blanks, kPlain.is[bytes[p - 1]]);
    if (out < 32) return p + out;
    p += 32;
  }
  // The rest, shorter than a block of 32, 16 at a time.
  return Ssse3Scan(bytes, n, p, single_blanks);
}
#endif

size_t ByteByByteScan(const unsigned char* text, size_t, size_t from, bool single_blanks) {
  return ByteByByte(text, from, single_blanks);
}

using Scan = size_t (*)(const unsigned char* text, size_t n, size_t from, bool single_blanks);

Scan FastestScan() {
#ifdef QUILLET_SHUFFLE_SCANS
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return Avx2Scan;
  if (__builtin_cpu_supports("ssse3")) return Ssse3Scan;
#endif
  return ByteByByteScan;
}

// Chosen once, before main: every run of plain text goes through it.
const Scan kFastestScan = FastestScan();

}  // namespace

bool PlainScanAvailable(PlainScan scan) {
  switch (scan) {
    case PlainScan::kByteByByte: return true;
#ifdef QUILLET_SHUFFLE_SCANS
    case PlainScan::kSsse3: __builtin_cpu_init(); return __builtin_cpu_supports("ssse3");
    case PlainScan::kAvx2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

size_t PlainRunEndBy(PlainScan scan, const char* text, size_t n, size_t from, bool single_blanks) {
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text);
#ifdef QUILLET_SHUFFLE_SCANS
  if (scan == PlainScan::kAvx2) return Avx2Scan(bytes, n, from, single_blanks);
  if (scan == PlainScan::kSsse3) return Ssse3Scan(bytes, n, from, single_blanks);
#else
  (void)scan;
  (void)n;
#endif
  return ByteByByte(bytes, from, single_blanks);
}

size_t PlainRunEnd(const char* text, size_t n, size_t from, bool single_blanks) {
  return kFastestScan(reinterpret_cast<const unsigned char*>(text), n, from, single_blanks);
}
