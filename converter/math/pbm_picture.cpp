#include "math/pbm_picture.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "conversion.h"
#include "core/dimensions.h"
#include "core/messages.h"
#include "core/text.h"
#include "png_picture.h"

namespace {

// Larger sides than this are no page a formula can come from, and keep
// width x height inside an int.
constexpr int kLargestSide = 32767;
constexpr int kDotsPerInch = 300;

// Bytes per picture row: whole 16-bit words.
int BytesPerRow(int width) { return ((width + 15) / 16) * 2; }

// Bytes per raster row of the PBM file: whole bytes.
size_t InputRowBytes(int width) { return (static_cast<size_t>(width) + 7) / 8; }

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

// A read position in the header bytes; a read past the end gives -1.
struct HeaderReader {
  const std::string& b;
  size_t p = 0;
  int Get() { return p < b.size() ? static_cast<unsigned char>(b[p++]) : -1; }
  int Peek() const { return p < b.size() ? static_cast<unsigned char>(b[p]) : -1; }
  // Skips up to and including the next line feed; false at the end of the file.
  bool SkipLine() {
    for (int c = Get(); c >= 0; c = Get()) {
      if (c == '\n') return true;
    }
    return false;
  }
};

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal integer as "%d" reads it: white space, a sign, digits.  Values
// past the int range are clamped to it, so that no run of digits overflows.
bool ReadDecimal(HeaderReader& r, int& value) {
  while (IsSpace(r.Peek())) r.Get();
  bool negative = false;
  if (r.Peek() == '+' || r.Peek() == '-') negative = r.Get() == '-';
  if (!IsAsciiDigit(r.Peek())) return false;
  long long magnitude = 0;
  while (IsAsciiDigit(r.Peek())) {
    magnitude = magnitude * 10 + (r.Get() - '0');
    if (magnitude > INT_MAX) magnitude = static_cast<long long>(INT_MAX) + 1;
  }
  const long long v = negative ? -magnitude : magnitude;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

// Checks the magic "P4", skips the rest of its line and one optional comment
// line, reads width and height and finds where the raster starts.  Returns
// what is wrong with the header, or the empty text.
std::string ReadHeaderFields(CoreState& q, PbmImage& image) {
  HeaderReader r{image.bytes};
  int first = r.Get();
  int second = r.Get();
  // A magic byte that is missing counts as a blank.
  if (first < 0) first = ' ';
  if (second < 0) second = ' ';
  Trace(q, StrFormat("\nFile header='%c%c'", first, second));
  if (first != 'P') return "input file is not a PNM file";
  if (second != '4') return "only PBM one bit/pixel format accepted";
  r.SkipLine();
  if (r.Peek() == '#') r.SkipLine();
  int width = 0;
  int height = 0;
  if (!ReadDecimal(r, width) || !ReadDecimal(r, height)) {
    return StrFormat("No image size in image file %s", image.name.c_str());
  }
  Trace(q, StrFormat("\nLine length=%d, Line number=%d", width, height));
  if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide) {
    return StrFormat("Image size %d x %d out of range 0 to %d", width, height, kLargestSide);
  }
  if (!r.SkipLine()) return "End of input file found before image text";
  image.pbm_linelength = width;
  image.pbm_linenumber = height;
  image.raster = r.p;
  return "";
}

void ReadPbmHeader(CoreState& q, PbmImage& image) {
  const std::string problem = ReadHeaderFields(q, image);
  if (!problem.empty()) error(q, problem);
}

// The raster as rows: how many bytes are there, and how far the rows go.
struct RasterExtent {
  size_t row_bytes;     // bytes per raster row
  size_t available;     // raster bytes in the file, at most what the image needs
  int full_rows;        // rows read completely
  int partial_pixels;   // pixels of the row the file ended in
};

RasterExtent Extent(const PbmImage& image) {
  RasterExtent e;
  e.row_bytes = InputRowBytes(image.pbm_linelength);
  const size_t needed = e.row_bytes * static_cast<size_t>(image.pbm_linenumber);
  const size_t in_file = image.bytes.size() - image.raster;
  e.available = in_file < needed ? in_file : needed;
  if (e.row_bytes == 0) {
    e.full_rows = image.pbm_linenumber;
    e.partial_pixels = 0;
  } else {
    e.full_rows = static_cast<int>(e.available / e.row_bytes);
    e.partial_pixels = static_cast<int>(e.available % e.row_bytes) * 8;
  }
  return e;
}

const unsigned char* RowAt(const PbmImage& image, const RasterExtent& e, int row) {
  return reinterpret_cast<const unsigned char*>(image.bytes.data()) + image.raster +
         static_cast<size_t>(row) * e.row_bytes;
}

// Widens the box by the black pixels among the first `pixels` of one row.
// The fill bits after a row's last pixel are no pixels, set or not.
void ScanRow(const unsigned char* row, int pixels, int y, ImageBox& box, bool& found) {
  const int nbytes = (pixels + 7) / 8;
  for (int i = 0; i < nbytes; ++i) {
    unsigned byte = row[i];
    if (i == nbytes - 1 && pixels % 8 != 0) byte &= 0xFFu << (8 - pixels % 8);
    if ((byte & 0xFFu) == 0) continue;
    int first = 0;
    while (!(byte & (0x80u >> first))) ++first;
    int last = 7;
    while (!(byte & (0x80u >> last))) --last;
    const int x0 = i * 8 + first;
    const int x1 = i * 8 + last;
    if (x0 < box.ImageLeft) box.ImageLeft = x0;
    if (x1 > box.ImageRight) box.ImageRight = x1;
    if (y < box.ImageTop) box.ImageTop = y;
    if (y > box.ImageBottom) box.ImageBottom = y;
    found = true;
  }
}

char HexDigit(int v) { return "0123456789abcdef"[v & 15]; }

// The box's pixels as rows of bits, white 1 and black 0 as the bitmap picture
// has them.  Where the raster ended early the rest stays 0, black, as in the
// bitmap picture.
std::vector<unsigned char> CroppedRows(const PbmImage& image, const ImageBox& box, size_t stride) {
  const int height = box.ImageBottom - box.ImageTop + 1;
  std::vector<unsigned char> rows(stride * static_cast<size_t>(height), 0);
  const RasterExtent e = Extent(image);
  const int last_row = e.full_rows < box.ImageBottom ? e.full_rows : box.ImageBottom;
  for (int y = box.ImageTop; y <= last_row; ++y) {
    const int pixels = y < e.full_rows ? image.pbm_linelength : e.partial_pixels;
    const int right = box.ImageRight < pixels - 1 ? box.ImageRight : pixels - 1;
    const unsigned char* row = RowAt(image, e, y);
    unsigned char* out = &rows[static_cast<size_t>(y - box.ImageTop) * stride];
    for (int x = box.ImageLeft; x <= right; ++x) {
      const int white = ((row[x / 8] >> (7 - x % 8)) & 1) ^ 1;
      const int at = x - box.ImageLeft;
      out[at / 8] |= static_cast<unsigned char>(white << (7 - at % 8));
    }
  }
  return rows;
}

// The picture as a one-bit PNG (\pngblip), which today's word processors
// show, with the size, goal size and lowering of the bitmap picture.
void WritePngPicture(CoreState& q, OutputBuffer& out, const PbmImage& image, const ImageBox& box,
                     const std::string& ImageName, int depth) {
  const int width = box.ImageRight - box.ImageLeft + 1;
  const int height = box.ImageBottom - box.ImageTop + 1;
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  const std::vector<unsigned char> rows = CroppedRows(image, box, stride);
  std::string png;
  if (!EncodeOneBitPng(OneBitRows{rows.data(), width, height, stride}, kDotsPerInch, png)) {
    error(q, StrFormat("Cannot make a PNG picture of image file %s", ImageName.c_str()));
  }
  Trace(q, StrFormat("\nPNG picture: %d x %d pixels, %d bytes", width, height,
                     static_cast<int>(png.size())));
  const int goal_width = DimenToTwips(q, static_cast<float>(width) / kDotsPerInch, "in");
  const int goal_height = DimenToTwips(q, static_cast<float>(height) / kDotsPerInch, "in");
  out.put('{');
  if (depth > 0) out.put(StrFormat("\\dn%d", depth));
  out.put(StrFormat("\\pict\\pngblip\\picw%d\\pich%d", width, height));
  out.put(StrFormat("\n\\picwgoal%d\\pichgoal%d", goal_width, goal_height));
  out.put(StrFormat("\n\\picscalex%d\\picscaley%d", 100, 100));
  out.put('\n');
  std::string hex;
  AppendHexLines(hex, png, kPngHexBytesPerLine);
  out.put(hex);
}

}  // namespace

long StoreBit(BitAccumulator& acc, OutputBuffer& out, int bitvalue) {
  if (bitvalue < 0) {
    acc = BitAccumulator();
    return 0;
  }
  ++acc.the_count;
  ++acc.the_bit_count;
  acc.the_character = 2 * acc.the_character + bitvalue;
  if (acc.the_bit_count > 7) {
    out.put(HexDigit(acc.the_character >> 4));
    out.put(HexDigit(acc.the_character));
    acc.the_bit_count = 0;
    acc.the_character = 0;
  }
  return acc.the_count;
}

int PreparePbm(CoreState& q, const std::string& filename, PbmImage& image) {
  image = PbmImage();
  image.name = filename;
  if (!ReadFileBytes(filename, image.bytes)) {
    error(q, StrFormat("Error opening image file %s", filename.c_str()));
  }
  return 1;
}

bool ScanImage(CoreState& q, const PbmImage& image, ImageBox& box) {
  const int width = image.pbm_linelength;
  const int height = image.pbm_linenumber;
  const int expected = width * height;
  box.ImageTop = height;
  box.ImageLeft = width;
  box.ImageBottom = 0;
  box.ImageRight = 0;
  Trace(q, StrFormat("\nScanImage: NbitsPerLine=%d", 8 * BytesPerRow(width)));
  Trace(q, StrFormat("\nScanImage: nb. significant bits expected: %d", expected));

  const RasterExtent e = Extent(image);
  bool found = false;
  for (int y = 0; y < e.full_rows; ++y) ScanRow(RowAt(image, e, y), width, y, box, found);
  if (e.full_rows < height && e.partial_pixels > 0) {
    ScanRow(RowAt(image, e, e.full_rows), e.partial_pixels, e.full_rows, box, found);
  }
  const int read = e.full_rows * width + e.partial_pixels;
  if (read < expected) {
    warning(q, StrFormat("ScanImage: end of input file found %d < %d\n LinesInImage=%d, TotalBytesRead=%d",
                         read, expected, e.full_rows, static_cast<int>(e.available)));
  }
  Trace(q, StrFormat("\n top of image:    %d", box.ImageTop));
  Trace(q, StrFormat("\n bottom of image: %d", box.ImageBottom));
  Trace(q, StrFormat("\n left of image:   %d", box.ImageLeft));
  Trace(q, StrFormat("\n right of image:  %d", box.ImageRight));
  return found;
}

int WriteImageHeader(CoreState& q, OutputBuffer& out, int out_linelength, int out_linenumber,
                     int depth) {
  const int goal_width =
      DimenToTwips(q, static_cast<float>(out_linelength) / kDotsPerInch, "in");
  const int goal_height =
      DimenToTwips(q, static_cast<float>(out_linenumber) / kDotsPerInch, "in");
  const int bytes_per_row = BytesPerRow(out_linelength);
  out.put('{');
  if (depth > 0) out.put(StrFormat("\\dn%d", depth));
  out.put(StrFormat("\\pict\\wbitmap0\\picw%d\\pich%d", out_linelength, out_linenumber));
  out.put(StrFormat("\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes%d", bytes_per_row));
  out.put(StrFormat("\n\\picwgoal%d\\pichgoal%d", goal_width, goal_height));
  out.put(StrFormat("\n\\picscalex%d\\picscaley%d", 100, 100));
  out.put('\n');
  return bytes_per_row;
}

void ConvertImage(CoreState& q, OutputBuffer& out, const PbmImage& image, const ImageBox& box) {
  const int crop_linelength = box.ImageRight - box.ImageLeft + 1;
  const int crop_linenumber = box.ImageBottom - box.ImageTop + 1;
  const int bits_per_row = 8 * BytesPerRow(crop_linelength);
  const long total_bits = static_cast<long>(bits_per_row) * crop_linenumber;
  Trace(q, StrFormat("\nConvertImage: NbitsPerLineOut=%d", bits_per_row));
  Trace(q, StrFormat("\nConvertImage: MaxNumberOut=%d", crop_linelength * crop_linenumber));
  Trace(q, StrFormat("\nConvertImage: top=%d, bottom=%d, left=%d, right=%d", box.ImageTop,
                     box.ImageBottom, box.ImageLeft, box.ImageRight));
  Trace(q, StrFormat("\nConvertImage: crop_linelength=%d, crop_linenumber=%d", crop_linelength,
                     crop_linenumber));

  BitAccumulator acc;
  StoreBit(acc, out, -1);
  const RasterExtent e = Extent(image);
  long significant = 0;
  // Only the rows of the box are written; the row the file ended in gives
  // the pixels it has, without fill or row break.
  const int last_row = e.full_rows < box.ImageBottom ? e.full_rows : box.ImageBottom;
  for (int y = box.ImageTop; y <= last_row; ++y) {
    const bool complete = y < e.full_rows;
    const int pixels = complete ? image.pbm_linelength : e.partial_pixels;
    const int right = box.ImageRight < pixels - 1 ? box.ImageRight : pixels - 1;
    const unsigned char* row = RowAt(image, e, y);
    for (int x = box.ImageLeft; x <= right; ++x) {
      StoreBit(acc, out, ((row[x / 8] >> (7 - x % 8)) & 1) ^ 1);
      ++significant;
    }
    if (!complete) break;
    for (int i = crop_linelength; i < bits_per_row; ++i) StoreBit(acc, out, 0);
    out.put('\n');
  }
  // A raster that ended early: the missing part comes out black.
  while (acc.the_count < total_bits) StoreBit(acc, out, 0);

  const int read = e.full_rows * image.pbm_linelength + e.partial_pixels;
  Trace(q, StrFormat("\n BitNumberOut=%ld, MaxNumberOut=%d", significant,
                     crop_linelength * crop_linenumber));
  Trace(q, StrFormat("\n BitNumberIn=%d, MaxNumberIn=%d", read,
                     image.pbm_linelength * image.pbm_linenumber));
  Trace(q, StrFormat("\n Number of significant bits written %ld", significant));
  Trace(q, StrFormat("\n Number of total bits written %ld", acc.the_count));
  Trace(q, StrFormat("\n Number of total bits expected %ld", total_bits));
}

void PbmToRtf(CoreState& q, OutputBuffer& out, const std::string& ImageName, int depth) {
  PbmImage image;
  PreparePbm(q, ImageName, image);
  Trace(q, StrFormat("\nInput file  %s", ImageName.c_str()));
  ReadPbmHeader(q, image);
  ImageBox box;
  const bool found = ScanImage(q, image, box);
  // The second pass reads the bytes already in memory; its header is read
  // again so that the traces show both passes.
  Trace(q, StrFormat("\nRe-opened file  %s", ImageName.c_str()));
  ReadPbmHeader(q, image);
  Trace(q, StrFormat("\nImageLeft=%d, ImageRight=%d", box.ImageLeft, box.ImageRight));
  Trace(q, StrFormat("\nImageTop=%d, ImageBottom=%d", box.ImageTop, box.ImageBottom));
  if (!found) {
    // No ink at all: an empty group keeps the RTF balanced.
    warning(q, StrFormat("image file %s has no black pixel, the picture is left empty",
                         ImageName.c_str()));
    out.put('{');
    return;
  }
  // Every picture comes here, so a formula rendered alone or in a batch is
  // written in the form the target asks for.
  q.self->writer->pictures->formula(q, out, image, box, ImageName, depth);
}

std::string PbmProblem(CoreState& q, const std::string& filename) {
  PbmImage image;
  image.name = filename;
  if (!ReadFileBytes(filename, image.bytes)) return StrFormat("Error opening image file %s", filename.c_str());
  return ReadHeaderFields(q, image);
}

namespace {

// The picture as the monochrome bitmap of the classic RTF.
void WriteBitmapPicture(CoreState& q, OutputBuffer& out, const PbmImage& image, const ImageBox& box,
                        const std::string&, int depth) {
  WriteImageHeader(q, out, box.ImageRight - box.ImageLeft + 1, box.ImageBottom - box.ImageTop + 1,
                   depth);
  ConvertImage(q, out, image, box);
}

}  // namespace

const PictureWriter kClassicPictures = {.formula = WriteBitmapPicture};
const PictureWriter kModernPictures = {.formula = WritePngPicture};
