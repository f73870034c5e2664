/*
 * Packs the raster into memory, encodes those rows as a PNG and writes it in hexadecimal after the
 * picture header.
 */
#include "png_output.h"

#include <sstream>
#include <string>

#include "convert_image.h"
#include "hex_text.h"
#include "picture_header.h"
#include "png_picture.h"

void WritePngPicture(Console& con, std::string_view raster, std::ostream& rtf, int width, int height,
                     bool invert_bits) {
  // The rows as the bitmap has them, whole 16-bit words each, 0 black.
  std::ostringstream rows;
  ConvertImage(raster, rows, con, width, height, invert_bits, RowText::kBytes);
  const std::string bytes = rows.str();
  // The picture points into bytes, which must stay unchanged until the encoding is done.
  const OneBitRows picture{reinterpret_cast<const unsigned char*>(bytes.data()), width, height,
                           static_cast<size_t>(BytesPerRow(width))};
  std::string png;
  // Encoding comes before the header, so a failure here leaves rtf without a started group.
  if (!EncodeOneBitPng(picture, 300, png)) error(con, "Cannot make a PNG picture of the image");
  WritePngHeader(rtf, width, height);
  std::string hex;
  AppendHexLines(hex, png, kPngHexBytesPerLine);
  rtf << hex;
}
