#include "convert_image.h"

#include <string>

#include "bit_accumulator.h"
#include "picture_header.h"

namespace {

// Where the conversion stands; the counts feed the closing progress lines.
struct RasterProgress {
  long long pixels_read = 0;  // every pixel read is also written
  int column = 0;
};

// Writes the pixels of one raster byte; at the end of a row the row is padded
// to whole words and ended, and the byte's remaining (padding) bits are
// dropped.
void ConvertByte(int byte, int width, int bits_per_row, bool invert_bits, RasterProgress& at,
                 BitAccumulator& acc, std::ostream& rtf) {
  for (int bit = 7; bit >= 0; --bit) {
    int value = (byte >> bit) & 1;
    if (invert_bits) value ^= 1;
    StoreBit(acc, value, rtf);
    ++at.pixels_read;
    if (++at.column == width) {
      StoreZeroBits(acc, bits_per_row - width, rtf);
      if (!acc.raw) rtf << '\n';
      at.column = 0;
      return;
    }
  }
}

}  // namespace

void ConvertImage(PbmInput& pbm, std::ostream& rtf, Console& con, int width, int height,
                  bool invert_bits, RowText text) {
  const int bits_per_row = 8 * BytesPerRow(width);
  const long long pixels_expected = static_cast<long long>(width) * height;
  const long long bits_expected = static_cast<long long>(bits_per_row) * height;
  Message(con, "NbitsPerLine=" + std::to_string(bits_per_row));
  Message(con, "Number of significant bits expected: " + std::to_string(pixels_expected));

  BitAccumulator acc;
  acc.raw = text == RowText::kBytes;
  StoreBit(acc, -1, rtf);
  RasterProgress at;
  // Checked before each byte, so an image without pixels reads nothing and
  // bytes past the declared raster are never looked at.
  while (at.pixels_read < pixels_expected) {
    const int byte = pbm.Get();
    if (byte < 0) break;
    ConvertByte(byte, width, bits_per_row, invert_bits, at, acc, rtf);
  }
  if (at.pixels_read < pixels_expected) {
    warning(con, "End of input file found");
    StoreZeroBits(acc, static_cast<long>(bits_expected - acc.the_count), rtf);
  }
  Message(con, " Number of significant bits written " + std::to_string(at.pixels_read));
  Message(con, " Number of total bits written " + std::to_string(acc.the_count));
  Message(con, " Number of total bits expected " + std::to_string(bits_expected));
}
