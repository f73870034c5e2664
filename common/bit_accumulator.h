// The bit packer of the one-bit pictures: bits in, most significant first,
// whole bytes out.  quillet (the rows of a rendered formula) and inkblot (the
// rows of a PBM image) both write their pictures through it, as the
// hexadecimal rows of a \wbitmap0 or as the rows of a PNG.
#pragma once
#include <string>

struct BitAccumulator {
  long the_count = 0;      // bits stored since the last reset
  int the_character = 0;   // the byte being assembled
  int the_bit_count = 0;   // bits already in the_character, 0 to 7
};

// A negative bitvalue resets the accumulator and returns 0.  A bitvalue of 0
// or 1 is appended; every eighth bit appends the finished byte to `bytes`.
// Returns the number of bits stored since the last reset.
long StoreBit(BitAccumulator& acc, int bitvalue, std::string& bytes);

// Stores `count` zero bits, the same as that many StoreBit(acc, 0, bytes)
// calls but fast for the long runs that pad rows.
long StoreZeroBits(BitAccumulator& acc, long count, std::string& bytes);

// Stores the `count` pixels of a raw PBM row (one bit a pixel, most
// significant first) from pixel `first` on, each one exclusive-or `flip`
// (0 or 1).  Whole bytes are copied at once where the row and the
// accumulator are both at a byte's start.
void StoreRowBits(BitAccumulator& acc, const unsigned char* row, int first, int count, int flip,
                  std::string& bytes);
