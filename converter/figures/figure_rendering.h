// PDF and PostScript figures turned into PNG pictures by Ghostscript, which
// the word processors cannot read themselves.
//
// Ghostscript is the program that config.cfg's key `ghostscript` names
// (`gs` in the shipped file), run as the formula commands are: only from a
// config.cfg that the user alone may change, in the run's private folder,
// with -dSAFER (the file may read nothing but itself and write nothing but
// its picture), its input from /dev/null and config.cfg's time limit
// (external/command_runner.h).
#pragma once
#include <string>

struct Conversion;

// The resolution of the pictures, in dots per inch.
constexpr int kFigureDpi = 200;

enum class FigureSource { kPdf, kPostScript };

// Renders page `page` of the file at `path` (an absolute path) to PNG
// bytes, turned by `angle` (0, 90, 180 or 270 degrees anticlockwise): true
// with `png` set, or false with the reason in `problem`.
bool RenderFigure(Conversion& q, const std::string& path, FigureSource source, int page, int angle,
                  std::string& png, std::string& problem);

// The pixels of a binary PPM file (P6, 8 bits) turned by `angle` and
// encoded as an RGB PNG at `dpi`; false with the reason in `problem`.
bool PpmToPng(const std::string& ppm, int angle, int dpi, std::string& png, std::string& problem);
