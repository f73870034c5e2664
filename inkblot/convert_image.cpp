/*
 * Turns the raster into picture rows one at a time: a row's bits are packed, padded to whole
 * 16-bit words, then written as bytes or as a hexadecimal line. One accumulator serves all the
 * rows, and its running count is the total reported at the end.
 */
#include "convert_image.h"

#include <string>

#include "bit_accumulator.h"
#include "hex_text.h"
#include "pbm_reader.h"
#include "picture_header.h"

void ConvertImage(std::string_view raster, std::ostream& rtf, Console& con, int width, int height,
                  bool invert_bits, RowText text) {
  const int bits_per_row = 8 * BytesPerRow(width);
  // Widened before multiplying, because the product of two ints can exceed the int range.
  const long long pixels_expected = static_cast<long long>(width) * height;
  const long long bits_expected = static_cast<long long>(bits_per_row) * height;
  Message(con, "NbitsPerLine=" + std::to_string(bits_per_row));
  Message(con, "Number of significant bits expected: " + std::to_string(pixels_expected));

  BitAccumulator acc;
  std::string bytes;  // one row's bytes
  std::string hex;
  const std::size_t row_bytes = PbmRowBytes(width);
  const auto* rows = reinterpret_cast<const unsigned char*>(raster.data());
  for (int y = 0; y < height; ++y) {
    bytes.clear();
    StoreRowBits(acc, rows + static_cast<std::size_t>(y) * row_bytes, 0, width, invert_bits ? 1 : 0,
                 bytes);
    // The padding ends the row on a byte boundary, so no bits carry into the next row: width 17
    // has 32 bits per row and gets 15 zeros.
    StoreZeroBits(acc, bits_per_row - width, bytes);
    if (text == RowText::kBytes) {
      rtf.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      continue;
    }
    hex.clear();
    AppendHex(hex, bytes);
    hex += '\n';
    rtf.write(hex.data(), static_cast<std::streamsize>(hex.size()));
  }
  Message(con, " Number of significant bits written " + std::to_string(pixels_expected));
  Message(con, " Number of total bits written " + std::to_string(acc.the_count));
  Message(con, " Number of total bits expected " + std::to_string(bits_expected));
}
