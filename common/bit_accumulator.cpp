/*
 * Packs single bits into bytes, with the unfinished byte carried in the accumulator from call to
 * call. StoreBit is the one place that assembles a byte; the two bulk routines write whole bytes
 * directly and fall back on it wherever the accumulator is partly filled.
 */
#include "bit_accumulator.h"

long StoreBit(BitAccumulator& acc, int bitvalue, std::string& bytes) {
  if (bitvalue < 0) {
    acc = BitAccumulator{};
    return 0;
  }
  acc.the_count += 1;
  acc.the_bit_count += 1;
  acc.the_character = 2 * acc.the_character + (bitvalue & 1);
  if (acc.the_bit_count > 7) {
    bytes += static_cast<char>(acc.the_character);
    acc.the_bit_count = 0;
    acc.the_character = 0;
  }
  return acc.the_count;
}

long StoreZeroBits(BitAccumulator& acc, long count, std::string& bytes) {
  while (count > 0 && acc.the_bit_count != 0) {
    StoreBit(acc, 0, bytes);
    --count;
  }
  bytes.append(static_cast<std::string::size_type>(count / 8), '\0');
  // Bytes appended directly bypass StoreBit, so the_count is raised here. With 3 bits pending, 20
  // zeros become 5 single bits, one whole byte and 7 single bits.
  acc.the_count += (count / 8) * 8;
  for (long rest = count % 8; rest > 0; --rest) StoreBit(acc, 0, bytes);
  return acc.the_count;
}

void StoreRowBits(BitAccumulator& acc, const unsigned char* row, int first, int count, int flip,
                  std::string& bytes) {
  int x = first;
  const int end = first + count;
  if (x % 8 == 0 && acc.the_bit_count == 0) {
    const unsigned char mask = flip ? 0xFF : 0x00;
    for (; x + 8 <= end; x += 8) bytes += static_cast<char>(row[x / 8] ^ mask);
    acc.the_count += x - first;
  }
  for (; x < end; ++x) StoreBit(acc, ((row[x / 8] >> (7 - x % 8)) & 1) ^ flip, bytes);
}
