/*
 * Bits gather in the caller's accumulator, and a byte goes out when its eighth bit arrives. Long
 * zero runs skip the per-bit path once they reach a byte boundary. Nothing here flushes a
 * part-filled byte, so it waits for further bits or is dropped by a reset.
 */
#include "bit_accumulator.h"

#include <string>

namespace {

void WriteByte(const BitAccumulator& acc, int byte, std::ostream& out) {
  if (acc.raw) {
    out.put(static_cast<char>(byte));
    return;
  }
  static const char kDigits[] = "0123456789abcdef";
  const char text[2] = {kDigits[(byte >> 4) & 0xf], kDigits[byte & 0xf]};
  out.write(text, 2);
}

}  // namespace

long StoreBit(BitAccumulator& acc, int bitvalue, std::ostream& out) {
  if (bitvalue < 0) {
    const bool raw = acc.raw;
    acc = BitAccumulator{};
    acc.raw = raw;
    return 0;
  }
  acc.the_count += 1;
  acc.the_bit_count += 1;
  // Storing 1, 0, 1 takes the value through 1, 2, 5.
  acc.the_character = 2 * acc.the_character + (bitvalue & 1);
  if (acc.the_bit_count > 7) {
    WriteByte(acc, acc.the_character, out);
    acc.the_bit_count = 0;
    acc.the_character = 0;
  }
  return acc.the_count;
}

long StoreZeroBits(BitAccumulator& acc, long count, std::ostream& out) {
  // Finish a started byte bit by bit, then write whole zero bytes in blocks.
  while (count > 0 && acc.the_bit_count != 0) {
    StoreBit(acc, 0, out);
    --count;
  }
  // 4096 zero bytes, in hexadecimal or as they are.
  const int width = acc.raw ? 1 : 2;
  const std::string block(4096 * width, acc.raw ? '\0' : '0');
  long bytes = count / 8;
  while (bytes > 0) {
    const long now = bytes < 4096 ? bytes : 4096;
    out.write(block.data(), static_cast<std::streamsize>(width * now));
    bytes -= now;
  }
  // The blocks bypass StoreBit, so their bits are counted here: 20 zeros from a byte boundary add
  // 16, and the loop stores the other 4.
  acc.the_count += (count / 8) * 8;
  for (long rest = count % 8; rest > 0; --rest) StoreBit(acc, 0, out);
  return acc.the_count;
}
