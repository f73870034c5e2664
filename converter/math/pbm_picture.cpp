#include "math/pbm_picture.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bit_accumulator.h"
#include "bounded_read.h"
#include "conversion.h"
#include "core/dimensions.h"
#include "core/messages.h"
#include "core/text.h"
#include "hex_text.h"
#include "png_picture.h"

namespace {

constexpr int kDotsPerInch = 300;

// Bytes per picture row: whole 16-bit words.
int BytesPerRow(int width) { return ((width + 15) / 16) * 2; }

// The bitmap a command left: a regular file within the input size limit
// (a link to a device or a FIFO in its place would read without end, or wait).
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  const BoundedRead read = ReadFileBounded(
      path, kInputSizeLimit, [&bytes](const char* data, size_t size) { bytes.append(data, size); },
      [&bytes](size_t size) { bytes.reserve(size); }, FileKinds::kRegularOnly);
  return read.status == BoundedRead::kComplete;
}

// Reads the header and finds the raster.  Returns what is wrong with the
// header, or the empty text.
std::string ReadHeaderFields(CoreState& q, PbmImage& image) {
  const PbmHeader header = ReadPbmHeader(image.bytes);
  Trace(q, "\nFile header='%c%c'", header.magic[0], header.magic[1]);
  const bool sized = header.fault == PbmHeader::kNone || header.fault == PbmHeader::kSizeOutOfRange ||
                     header.fault == PbmHeader::kNoRaster;
  if (sized) Trace(q, "\nLine length=%d, Line number=%d", header.width, header.height);
  if (header.fault != PbmHeader::kNone) return PbmFaultText(header, image.name);
  image.pbm_linelength = header.width;
  image.pbm_linenumber = header.height;
  image.raster = ReadPbmRaster(image.bytes, header, image.plain_rows);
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
  e.row_bytes = PbmRowBytes(image.pbm_linelength);
  e.available = image.raster.rows.size();
  if (image.pbm_linelength == 0) {
    e.full_rows = image.pbm_linenumber;
    e.partial_pixels = 0;
  } else {
    e.full_rows = static_cast<int>(image.raster.pixels / image.pbm_linelength);
    e.partial_pixels = static_cast<int>(image.raster.pixels % image.pbm_linelength);
  }
  return e;
}

const unsigned char* RowAt(const PbmImage& image, const RasterExtent& e, int row) {
  return reinterpret_cast<const unsigned char*>(image.raster.rows.data()) +
         static_cast<size_t>(row) * e.row_bytes;
}

// The first byte of row[at, end) that is not 0, or end.  A page is mostly
// white, so the zero bytes are passed over eight at a time.
int NextInkedByte(const unsigned char* row, int at, int end) {
  while (at < end && at % 8 != 0 && row[at] == 0) ++at;
  for (uint64_t word; at + 8 <= end; at += 8) {
    std::memcpy(&word, row + at, sizeof word);
    if (word != 0) break;
  }
  while (at < end && row[at] == 0) ++at;
  return at;
}

// Widens the box by the black pixels among the first `pixels` of one row.
// The fill bits after a row's last pixel are no pixels, set or not.
void ScanRow(const unsigned char* row, int pixels, int y, ImageBox& box, bool& found) {
  const int nbytes = (pixels + 7) / 8;
  for (int i = NextInkedByte(row, 0, nbytes); i < nbytes; i = NextInkedByte(row, i + 1, nbytes)) {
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

// The pixels of the box in one raster row that the file holds: the columns
// from ImageLeft up to ImageRight or the row's last pixel.
int BoxPixelsInRow(const ImageBox& box, int pixels) {
  const int right = box.ImageRight < pixels - 1 ? box.ImageRight : pixels - 1;
  return right >= box.ImageLeft ? right - box.ImageLeft + 1 : 0;
}

// The box's pixels as rows of `stride` bytes, white 1 and black 0 as the
// bitmap picture has them.  Where the raster ended early the rest stays 0,
// black, as in the bitmap picture.
std::string CroppedRows(const PbmImage& image, const ImageBox& box, size_t stride) {
  const int height = box.ImageBottom - box.ImageTop + 1;
  std::string rows;
  rows.reserve(stride * static_cast<size_t>(height));
  const RasterExtent e = Extent(image);
  const int last_row = e.full_rows < box.ImageBottom ? e.full_rows : box.ImageBottom;
  BitAccumulator acc;
  for (int y = box.ImageTop; y <= box.ImageBottom; ++y) {
    StoreBit(acc, -1, rows);
    if (y <= last_row) {
      const int pixels = y < e.full_rows ? image.pbm_linelength : e.partial_pixels;
      StoreRowBits(acc, RowAt(image, e, y), box.ImageLeft, BoxPixelsInRow(box, pixels), 1, rows);
    }
    StoreZeroBits(acc, static_cast<long>(stride * 8) - acc.the_count, rows);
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
  const std::string rows = CroppedRows(image, box, stride);
  std::string png;
  const OneBitRows picture{reinterpret_cast<const unsigned char*>(rows.data()), width, height, stride};
  if (!EncodeOneBitPng(picture, kDotsPerInch, png)) {
    error(q, StrFormat("Cannot make a PNG picture of image file %s", ImageName.c_str()));
  }
  Trace(q, "\nPNG picture: %d x %d pixels, %d bytes", width, height,
                     static_cast<int>(png.size()));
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

int PreparePbm(CoreState& q, const std::string& filename, PbmImage& image) {
  image = PbmImage();
  image.name = filename;
  errno = 0;
  if (!ReadFileBytes(filename, image.bytes)) {
    error(q, StrFormat("Error opening image file %s%s", filename.c_str(), Reason(errno != 0 ? errno : EIO).c_str()));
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
  Trace(q, "\nScanImage: NbitsPerLine=%d", 8 * BytesPerRow(width));
  Trace(q, "\nScanImage: nb. significant bits expected: %d", expected);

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
  Trace(q, "\n top of image:    %d", box.ImageTop);
  Trace(q, "\n bottom of image: %d", box.ImageBottom);
  Trace(q, "\n left of image:   %d", box.ImageLeft);
  Trace(q, "\n right of image:  %d", box.ImageRight);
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
  Trace(q, "\nConvertImage: NbitsPerLineOut=%d", bits_per_row);
  Trace(q, "\nConvertImage: MaxNumberOut=%d", crop_linelength * crop_linenumber);
  Trace(q, "\nConvertImage: top=%d, bottom=%d, left=%d, right=%d", box.ImageTop,
                     box.ImageBottom, box.ImageLeft, box.ImageRight);
  Trace(q, "\nConvertImage: crop_linelength=%d, crop_linenumber=%d", crop_linelength,
                     crop_linenumber);

  BitAccumulator acc;
  std::string bytes;  // the row's bytes, written out in hexadecimal
  std::string hex;
  StoreBit(acc, -1, bytes);
  const RasterExtent e = Extent(image);
  long significant = 0;
  // Only the rows of the box are written; the row the file ended in gives
  // the pixels it has, without fill or row break.
  const int last_row = e.full_rows < box.ImageBottom ? e.full_rows : box.ImageBottom;
  for (int y = box.ImageTop; y <= last_row; ++y) {
    const bool complete = y < e.full_rows;
    const int pixels = BoxPixelsInRow(box, complete ? image.pbm_linelength : e.partial_pixels);
    StoreRowBits(acc, RowAt(image, e, y), box.ImageLeft, pixels, 1, bytes);
    significant += pixels;
    if (!complete) break;
    StoreZeroBits(acc, bits_per_row - crop_linelength, bytes);
    hex.clear();
    AppendHex(hex, bytes);
    hex += '\n';
    out.put(hex);
    bytes.clear();
  }
  // A raster that ended early: the missing part comes out black.
  StoreZeroBits(acc, total_bits - acc.the_count, bytes);
  hex.clear();
  AppendHex(hex, bytes);
  out.put(hex);

  const int read = e.full_rows * image.pbm_linelength + e.partial_pixels;
  Trace(q, "\n BitNumberOut=%ld, MaxNumberOut=%d", significant,
                     crop_linelength * crop_linenumber);
  Trace(q, "\n BitNumberIn=%d, MaxNumberIn=%d", read,
                     image.pbm_linelength * image.pbm_linenumber);
  Trace(q, "\n Number of significant bits written %ld", significant);
  Trace(q, "\n Number of total bits written %ld", acc.the_count);
  Trace(q, "\n Number of total bits expected %ld", total_bits);
}

void PbmToRtf(CoreState& q, OutputBuffer& out, const std::string& ImageName, int depth) {
  PbmImage image;
  PreparePbm(q, ImageName, image);
  Trace(q, "\nInput file  %s", ImageName.c_str());
  ReadPbmHeader(q, image);
  ImageBox box;
  const bool found = ScanImage(q, image, box);
  // The second pass reads the bytes already in memory; its header is read
  // again so that the traces show both passes.
  Trace(q, "\nRe-opened file  %s", ImageName.c_str());
  ReadPbmHeader(q, image);
  Trace(q, "\nImageLeft=%d, ImageRight=%d", box.ImageLeft, box.ImageRight);
  Trace(q, "\nImageTop=%d, ImageBottom=%d", box.ImageTop, box.ImageBottom);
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
  errno = 0;
  if (!ReadFileBytes(filename, image.bytes)) {
    return StrFormat("Error opening image file %s%s", filename.c_str(), Reason(errno != 0 ? errno : EIO).c_str());
  }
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
