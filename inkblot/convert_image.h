// The raster of a raw PBM file written as the rows of a \wbitmap picture.
#pragma once
#include <ostream>

#include "messages.h"
#include "pbm_input.h"

// Reads width x height pixels from `pbm` (positioned at the first raster
// byte) and writes them to `rtf` as hexadecimal rows of whole 16-bit words,
// one line per row.  Bits keep their sense unless `invert_bits` is set;
// padding and fill bits are always 0.  A raster that ends early draws a
// warning and the missing bits are filled with zeros.  Progress lines go to
// the console.
void ConvertImage(PbmInput& pbm, std::ostream& rtf, Console& con, int width, int height,
                  bool invert_bits);
