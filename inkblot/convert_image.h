// The raster of a raw PBM file written as the rows of a \wbitmap picture, or
// as the bytes of those rows for a PNG picture.
#pragma once
#include <ostream>

#include "messages.h"
#include "pbm_input.h"

// How the rows are written: as hexadecimal lines, or as the bytes
// themselves without line ends.
enum class RowText { kHex, kBytes };

// Reads width x height pixels from `pbm` (positioned at the first raster
// byte) and writes them to `rtf` as rows of whole 16-bit words, in
// hexadecimal one line per row.  Bits keep their sense unless `invert_bits`
// is set; padding and fill bits are always 0.  A raster that ends early draws
// a warning and the missing bits are filled with zeros.  Progress lines go to
// the console.
void ConvertImage(PbmInput& pbm, std::ostream& rtf, Console& con, int width, int height,
                  bool invert_bits, RowText text = RowText::kHex);
