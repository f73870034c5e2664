// Plain text: the printable ASCII bytes that the scanner writes as they
// stand, having no rule of their own.  Most of a document is words of these,
// so the scanner copies them a run at a time, and finding where a run ends is
// the one loop over every byte of the text.
#pragma once
#include <cstddef>

struct PlainBytes {
  bool is[256] = {};
  constexpr PlainBytes() {
    for (int c = 0x21; c < 0x7f; ++c) is[c] = true;
    for (char c : "%\\{}$&~\"'`-<>^_") is[static_cast<unsigned char>(c)] = false;
  }
};
inline constexpr PlainBytes kPlain;

// Where the run of plain text that goes on at text[from] ends: plain bytes
// and, with `single_blanks`, each blank right after a plain byte (the scanner
// writes such a blank as it stands, and drops the blanks after it).
// `from` is at least 1 and text[from - 1] is the plain byte the run began
// with or went on from; text[n] must be a zero byte (as after every
// std::string), which ends every run.
size_t PlainRunEnd(const char* text, size_t n, size_t from, bool single_blanks);

// The ways of finding the end, the fastest one the processor has chosen once
// for PlainRunEnd: a byte at a time through kPlain, or 16 (SSSE3) or 32
// (AVX2) bytes at a time, each block's bytes classified by two table
// lookups of shuffles.  All give the same ends; the tests hold them to it.
enum class PlainScan { kByteByByte, kSsse3, kAvx2 };
bool PlainScanAvailable(PlainScan scan);
size_t PlainRunEndBy(PlainScan scan, const char* text, size_t n, size_t from, bool single_blanks);
