#include "png_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#ifdef QUILLET_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr double kMetresPerInch = 0.0254;

void PutBigEndian32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// One chunk: its length, its type and data, and the CRC of type and data.
void PutChunk(std::string& png, const char (&type)[5], std::string_view data) {
  PutBigEndian32(png, static_cast<uint32_t>(data.size()));
  const size_t typed = png.size();
  png.append(type, 4);
  png.append(data.data(), data.size());
  PutBigEndian32(png, PngCrc32(std::string_view(png).substr(typed)));
}

// The header of a picture of `depth` bits per sample in colour `type`: 0,
// greyscale (0 black, 1 white at depth 1), or 2, red, green and blue.
std::string Header(int width, int height, int depth, int type) {
  std::string ihdr;
  PutBigEndian32(ihdr, static_cast<uint32_t>(width));
  PutBigEndian32(ihdr, static_cast<uint32_t>(height));
  ihdr += static_cast<char>(depth);
  ihdr += static_cast<char>(type);
  ihdr += static_cast<char>(0);  // compression: deflate
  ihdr += static_cast<char>(0);  // filter method 0
  ihdr += static_cast<char>(0);  // not interlaced
  return ihdr;
}

std::string PhysicalSize(int dots_per_inch) {
  const auto per_metre = static_cast<uint32_t>(dots_per_inch / kMetresPerInch + 0.5);
  std::string phys;
  PutBigEndian32(phys, per_metre);
  PutBigEndian32(phys, per_metre);
  phys += static_cast<char>(1);  // the unit is the metre
  return phys;
}

// The image data before compression: each row after the filter byte 0
// (none), its pixel bytes with the bits past the width cleared, so that the
// same picture always gives the same file.
std::string FilteredRows(const OneBitRows& rows) {
  const size_t row_bytes = (static_cast<size_t>(rows.width) + 7) / 8;
  const int spare_bits = static_cast<int>(row_bytes * 8) - rows.width;
  std::string lines;
  lines.reserve((row_bytes + 1) * static_cast<size_t>(rows.height));
  for (int y = 0; y < rows.height; ++y) {
    const unsigned char* row = rows.data + static_cast<size_t>(y) * rows.stride;
    lines += '\0';
    lines.append(reinterpret_cast<const char*>(row), row_bytes);
    lines.back() = static_cast<char>(static_cast<unsigned char>(lines.back()) & (0xFFu << spare_bits));
  }
  return lines;
}

#ifdef QUILLET_HAVE_ZLIB
bool Compress(std::string_view data, std::string& compressed, int level = Z_BEST_COMPRESSION) {
  uLongf room = compressBound(static_cast<uLong>(data.size()));
  compressed.resize(room);
  const int status = compress2(reinterpret_cast<Bytef*>(&compressed[0]), &room,
                               reinterpret_cast<const Bytef*>(data.data()),
                               static_cast<uLong>(data.size()), level);
  compressed.resize(status == Z_OK ? room : 0);
  return status == Z_OK;
}
// Pictures of many colours are large: zlib's default level packs them
// nearly as well in a fraction of the time.
constexpr int kColourLevel = Z_DEFAULT_COMPRESSION;
#else
bool Compress(std::string_view data, std::string& compressed, int = 0) {
  compressed = StoredZlibStream(data);
  return true;
}
constexpr int kColourLevel = 0;
#endif

// The file around the compressed rows.
void PutPng(std::string& png, const std::string& header, int dots_per_inch, std::string_view compressed) {
  png.append(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "pHYs", PhysicalSize(dots_per_inch));
  PutChunk(png, "IDAT", compressed);
  PutChunk(png, "IEND", "");
}

}  // namespace

bool EncodeOneBitPng(const OneBitRows& rows, int dots_per_inch, std::string& png, int level) {
  png.clear();
  if (rows.width < 1 || rows.height < 1 || rows.width > kLargestPngSide ||
      rows.height > kLargestPngSide || rows.stride < (static_cast<size_t>(rows.width) + 7) / 8) {
    return false;
  }
  std::string compressed;
  if (!Compress(FilteredRows(rows), compressed, level)) return false;
  PutPng(png, Header(rows.width, rows.height, 1, 0), dots_per_inch, compressed);
  return true;
}

bool EncodeRgbPng(const RgbRows& rows, int dots_per_inch, std::string& png) {
  png.clear();
  if (rows.width < 1 || rows.height < 1 || rows.width > kLargestPngSide || rows.height > kLargestPngSide) {
    return false;
  }
  const size_t row_bytes = static_cast<size_t>(rows.width) * 3;
  std::string lines;
  lines.reserve((row_bytes + 1) * static_cast<size_t>(rows.height));
  for (int y = 0; y < rows.height; ++y) {
    lines += '\0';  // filter: none
    lines.append(reinterpret_cast<const char*>(rows.data) + static_cast<size_t>(y) * row_bytes, row_bytes);
  }
  std::string compressed;
  if (!Compress(lines, compressed, kColourLevel)) return false;
  PutPng(png, Header(rows.width, rows.height, 8, 2), dots_per_inch, compressed);
  return true;
}

uint32_t PngCrc32(std::string_view bytes) {
#ifdef QUILLET_HAVE_ZLIB
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                                     static_cast<uInt>(bytes.size())));
#else
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
#endif
}

std::string StoredZlibStream(std::string_view data) {
  constexpr size_t kLargestBlock = 65535;
  std::string out = {'\x78', '\x01'};  // deflate, 32 KiB window, no preset dictionary
  size_t at = 0;
  do {
    const size_t n = std::min(kLargestBlock, data.size() - at);
    const bool last = at + n == data.size();
    out += static_cast<char>(last ? 1 : 0);  // final flag, block type 0 (stored)
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(data.data() + at, n);
    at += n;
  } while (at < data.size());
  uint32_t a = 1, b = 0;  // Adler-32 of the data
  for (const char c : data) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian32(out, (b << 16) | a);
  return out;
}
