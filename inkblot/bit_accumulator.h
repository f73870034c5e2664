// Packs picture bits, most significant first, into bytes and writes each
// finished byte as two lowercase hexadecimal digits: the row format of a
// \wbitmap picture.  For a PNG picture the bytes are written as they are,
// to be compressed.
#pragma once
#include <ostream>

struct BitAccumulator {
  long the_count = 0;      // bits stored since the last reset
  int the_character = 0;   // the byte being assembled
  int the_bit_count = 0;   // bits already in the_character, 0 to 7
  bool raw = false;        // bytes as they are, not as hexadecimal digits; kept by a reset
};

// A negative bitvalue resets the accumulator and returns 0.  A bitvalue of 0
// or 1 is appended; every eighth bit writes the byte to `out`.  Returns the
// number of bits stored since the last reset.
long StoreBit(BitAccumulator& acc, int bitvalue, std::ostream& out);

// Stores `count` zero bits, the same as that many StoreBit(acc, 0, out) calls
// but fast for the long runs that fill a picture whose raster ended early.
long StoreZeroBits(BitAccumulator& acc, long count, std::ostream& out);
