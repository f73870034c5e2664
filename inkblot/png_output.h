// -p png: the picture as a one-bit PNG (\pngblip), which today's word
// processors show where they refuse a \wbitmap0.
#pragma once
#include <ostream>

#include "messages.h"
#include "pbm_input.h"

// Reads the raster as ConvertImage does, with the same bits and progress
// lines, and writes the picture's header and the PNG of those rows in
// hexadecimal lines.  A picture without pixels has no PNG: that ends the run
// before anything is written.
void WritePngPicture(Console& con, PbmInput& pbm, std::ostream& rtf, int width, int height,
                     bool invert_bits);
