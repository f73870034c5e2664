// A one-bit PBM bitmap (the typeset page of a formula) as an RTF
// picture: cropped to its black pixels and written as a monochrome
// \wbitmap0 in hexadecimal, with a goal size for 300 dots per inch.  The
// target=modern RTF has the same picture as a one-bit PNG (\pngblip), since
// LibreOffice refuses a file that holds a \wbitmap0.
#pragma once
#include <string>

#include "core/output.h"
#include "core/state.h"
#include "pbm_reader.h"

// The smallest rectangle holding every black pixel; rows and columns count
// from 0 and both ends are inside.
struct ImageBox {
  int ImageTop = 0;
  int ImageBottom = 0;
  int ImageLeft = 0;
  int ImageRight = 0;
};

// A PBM file read whole (the header and raster rules are those of the
// shared reader in common/pbm_reader.h), with the size its header gives and
// the raster behind it.
struct PbmImage {
  std::string name;
  std::string bytes;
  PbmRaster raster;         // as far as the file holds it
  std::string plain_rows;   // the raster of a plain (P1) file, packed
  int pbm_linelength = 0;   // width in pixels
  int pbm_linenumber = 0;   // height in pixels
};

// Reads `filename` whole into `image`; a file that cannot be read ends the run.
int PreparePbm(CoreState& q, const std::string& filename, PbmImage& image);

// Finds the box of the black pixels; false when there is none.  A raster
// shorter than the header promises draws a warning and counts as far as it goes.
bool ScanImage(CoreState& q, const PbmImage& image, ImageBox& box);

// Writes "{", the lowering (when depth > 0) and the picture header for a
// picture of the given size in pixels.  Returns the bytes per picture row.
int WriteImageHeader(CoreState& q, OutputBuffer& out, int out_linelength, int out_linenumber,
                     int depth);

// Writes the rows of the box, black as 0 bits, each row padded to whole
// 16-bit words.
void ConvertImage(CoreState& q, OutputBuffer& out, const PbmImage& image, const ImageBox& box);

// What keeps PbmToRtf from reading the file (the message it would stop
// with), or the empty text when it can.
std::string PbmProblem(CoreState& q, const std::string& filename);

// The whole picture of the file ImageName, lowered by `depth` half-points
// (0: not lowered), as a bitmap or, for target=modern, a PNG.  The caller
// writes the closing "}".
void PbmToRtf(CoreState& q, OutputBuffer& out, const std::string& ImageName, int depth);

// A PBM file read and scanned for its ink, before its picture is written:
// PbmToRtf in two steps, for a caller that looks at the ink first.
struct ScannedPbm {
  PbmImage image;  // read by PreparePbm
  ImageBox box;
  bool found = false;  // some black pixel
};
// Reads the header of the image and finds its ink; a bad header ends the run.
void ScanPbm(CoreState& q, ScannedPbm& scanned);
// Writes the picture, as PbmToRtf does once the file is scanned.
void WriteScannedPbm(CoreState& q, OutputBuffer& out, ScannedPbm& scanned, int depth);
// Whether the ink touches the bitmap's first or last row (it may go on
// beyond a page cut short).
bool InkReachesTopOrBottom(const ScannedPbm& scanned);

// The form of a formula's picture (the writer's entry, writer.h): the bitmap
// of the classic RTF, or the PNG of the modern one, which LibreOffice shows.
// The picture is cropped to `box`; `name` is the file's, for messages.
struct PictureWriter {
  void (*formula)(CoreState& q, OutputBuffer& out, const PbmImage& image, const ImageBox& box,
                  const std::string& name, int depth);
};
extern const PictureWriter kClassicPictures;
extern const PictureWriter kModernPictures;
