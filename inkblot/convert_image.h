// The raster of a PBM image written as the rows of a \wbitmap picture, or as
// the bytes of those rows for a PNG picture.
#pragma once
#include <ostream>
#include <string_view>

#include "messages.h"

// How the rows are written: as hexadecimal lines, or as the bytes
// themselves without line ends.
enum class RowText { kHex, kBytes };

// Writes the width x height pixels of `raster` (raw PBM rows, every one of
// them there: the caller has checked the file against its size) to `rtf` as
// rows of whole 16-bit words, in hexadecimal one line per row.  Bits keep
// their sense unless `invert_bits` is set; padding bits are always 0.
// Progress lines go to the console.
void ConvertImage(std::string_view raster, std::ostream& rtf, Console& con, int width, int height,
                  bool invert_bits, RowText text = RowText::kHex);
