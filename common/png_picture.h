// One-bit pictures as PNG files, for RTF's \pngblip: the encoder that quillet
// (rendered formulas) and inkblot share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The rows of a one-bit picture: `height` rows of `stride` bytes, each row's
// first `width` bits (most significant first) its pixels, 0 black and 1
// white, the way a \wbitmap0 picture's rows read.  Bits past `width` are not
// looked at.
struct OneBitRows {
  const unsigned char* data;
  int width;
  int height;
  size_t stride;
};

// The greatest picture side the encoder takes, as the RTF picture sizes.
constexpr int kLargestPngSide = 32767;

// Makes `png` the bytes of a PNG file of the rows: greyscale, one bit per
// pixel, compressed with zlib (stored uncompressed in a build without zlib), with `dots_per_inch` as the physical pixel
// size, so that programs other than the word processor show it at its size.
// False when the picture has no pixel or more than kLargestPngSide on a side
// (PNG has no empty picture), or zlib fails; `png` is then empty.
// `level` is zlib's (1 fastest to 9 smallest): quillet's formula pictures
// take kFormulaPngLevel, inkblot the smallest files.
constexpr int kSmallestPngLevel = 9;
constexpr int kFormulaPngLevel = 6;
bool EncodeOneBitPng(const OneBitRows& rows, int dots_per_inch, std::string& png,
                     int level = kSmallestPngLevel);

// The rows of an 8-bit RGB picture: `height` rows of `width` pixels, three
// bytes each (red, green, blue), one row after the other.
struct RgbRows {
  const unsigned char* data;
  int width;
  int height;
};

// Makes `png` an 8-bit RGB PNG file of the rows (a rendered figure), with
// `dots_per_inch` as the physical pixel size; false, with `png` empty, on
// the same terms as EncodeOneBitPng.
bool EncodeRgbPng(const RgbRows& rows, int dots_per_inch, std::string& png);

// The bytes of a PNG picture in the hexadecimal lines (AppendHexLines) that
// quillet and inkblot write: 64 bytes, 128 digits, to a line.
constexpr size_t kPngHexBytesPerLine = 64;

// The CRC-32 of PNG chunks (zlib's, or the same sum computed here in a build
// without zlib).
uint32_t PngCrc32(std::string_view bytes);

// `data` as a zlib stream of stored (uncompressed) deflate blocks: what a
// build without zlib writes, so that its pictures are valid PNG files too.
std::string StoredZlibStream(std::string_view data);
