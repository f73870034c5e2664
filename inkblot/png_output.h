// -p png: the picture as a one-bit PNG (\pngblip), which today's word
// processors show where they refuse a \wbitmap0.
#pragma once
#include <ostream>
#include <string_view>

#include "messages.h"

// Converts the raster as ConvertImage does, with the same bits and progress
// lines, and writes the picture's header and the PNG of those rows in
// hexadecimal lines.
void WritePngPicture(Console& con, std::string_view raster, std::ostream& rtf, int width, int height,
                     bool invert_bits);
