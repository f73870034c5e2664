// Reading a PBM bitmap held in memory: the header of the rendered formula
// pages that quillet turns into pictures and of the images that inkblot
// converts, and the raster behind it.
//
// The files come from Ghostscript (a comment line after the magic number),
// Netpbm and other tools, so the reader takes what they write: the raw form
// P4 and the plain form P1, comments ('#' to the line end) before the width
// and the height, and a word written on the magic line after the magic
// number, which is not read.  After the height the rest of its line is
// skipped (raw form) and the raster starts on the next line.  A file of
// several images is read as its first.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The largest side: the picture formats keep their sizes in 16-bit signed
// fields, and this bound keeps every bit count of a conversion inside an int.
constexpr int kLargestPbmSide = 32767;

// What the header says, and what stopped its reading.
struct PbmHeader {
  enum Fault {
    kNone,
    kNotPnm,          // the first byte is not 'P'
    kNotBitmap,       // 'P' and a byte other than '4' or '1'
    kNoSize,          // the width or the height is no number
    kSizeOutOfRange,  // below 0 or above kLargestPbmSide
    kNoRaster,        // the file ends before the raster begins
  };
  Fault fault = kNone;
  char magic[2] = {' ', ' '};  // the first two bytes, a missing one read as a blank
  bool plain = false;          // P1: pixels written as the digits 0 and 1
  int width = 0;               // read from kSizeOutOfRange on
  int height = 0;
  std::size_t raster = 0;      // offset of the raster, when the fault is kNone
};

// Whether `bytes` begin with the magic number of a PBM bitmap, raw or plain.
bool IsPbmMagic(std::string_view bytes);

// Reads the header at the start of `bytes`.  Values past the int range are
// held at its ends, so that no run of digits overflows.
PbmHeader ReadPbmHeader(std::string_view bytes);

// The message for a header's fault, the empty text for kNone; `name` is the
// file's name as the message shows it.
std::string PbmFaultText(const PbmHeader& header, const std::string& name);

// Bytes in one row of the raw raster: one bit a pixel, rows of whole bytes,
// 1 black.
std::size_t PbmRowBytes(int width);

// The raw raster as far as the file holds it: at most `height` rows of
// PbmRowBytes(width), the last one possibly cut short, and how many pixels
// that is.  For P4 a view into the file's bytes; for P1 the digits packed
// into `storage`, which the view then points into.  A plain raster ends at
// the end of the file or at a byte that is no digit, white space or comment;
// the pixels of its last row that are missing are white.
struct PbmRaster {
  std::string_view rows;
  long long pixels = 0;  // at most width x height
};
PbmRaster ReadPbmRaster(std::string_view bytes, const PbmHeader& header, std::string& storage);

// The raw raster that the header's size needs.
std::size_t PbmRasterBytesNeeded(const PbmHeader& header);

// The value of pixel `x` of a raw raster row: 1 black, 0 white.
inline int PbmPixel(const unsigned char* row, int x) { return (row[x / 8] >> (7 - x % 8)) & 1; }
