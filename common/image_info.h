// The headers of the image files that a figure embeds as they are (RTF's
// \pngblip and \jpegblip): the kind, the size in pixels and the physical
// resolution, read without decoding a pixel.  Only a file whose header is
// whole and sound is taken, so that what is embedded is what a word
// processor can show; anything else is refused with the reason.
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class ImageKind { kPng, kJpeg };

struct ImageInfo {
  ImageKind kind = ImageKind::kPng;
  int width = 0;   // pixels
  int height = 0;
  // Dots per inch across and down as the file gives them (PNG's pHYs in
  // pixels per metre, JPEG's JFIF density per inch or per centimetre); 0
  // where it gives none.
  double dpi_x = 0;
  double dpi_y = 0;
};

// The largest side and the most pixels taken: a JPEG's sizes are 16-bit,
// and a picture of more than 2^28 pixels (a gigabyte decoded) is no figure a
// word processor will show.
constexpr int kLargestImageSide = 65535;
constexpr long long kLargestImagePixels = 1LL << 28;

// The header of a PNG or JPEG file held whole in `bytes`, told apart by its
// signature.  On refusal returns nothing and, when `why` is given, sets it to
// the reason ("the PNG file ends inside its IHDR chunk").
std::optional<ImageInfo> ReadImageInfo(std::string_view bytes, std::string* why);

// The same for a file known to be of one kind.
//
// PNG: the signature, IHDR first (its size, bit depth, colour type and
// methods checked), then every chunk up to IEND, each within the file,
// with the checksums of the critical chunks and of pHYs; a palette image
// needs its PLTE, and there must be image data.
std::optional<ImageInfo> ReadPngInfo(std::string_view bytes, std::string* why);
// JPEG: SOI, then the marker segments up to the first scan (SOS), each
// within the file; APPn and the other segments are skipped by their
// lengths, JFIF's APP0 gives the density.  The frame header (SOFn) must come
// before the scan, of a coding that word processors show (baseline,
// extended or progressive Huffman, 8-bit samples, 1, 3 or 4 components).
std::optional<ImageInfo> ReadJpegInfo(std::string_view bytes, std::string* why);

// The size in twips that the image takes when no width or height is asked
// for: its pixels at the file's resolution, or at `default_dpi` where it
// gives none (72, as pdfTeX takes it).
struct ImageTwips {
  int width = 0;
  int height = 0;
};
ImageTwips NaturalSizeInTwips(const ImageInfo& info, double default_dpi = 72);
