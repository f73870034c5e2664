#include "png_picture.h"

#include <cstdint>
#include <vector>
#include <zlib.h>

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
  const auto* crc_from = reinterpret_cast<const Bytef*>(png.data() + typed);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), crc_from, static_cast<uInt>(4 + data.size()));
  PutBigEndian32(png, static_cast<uint32_t>(crc));
}

std::string Header(const OneBitRows& rows) {
  std::string ihdr;
  PutBigEndian32(ihdr, static_cast<uint32_t>(rows.width));
  PutBigEndian32(ihdr, static_cast<uint32_t>(rows.height));
  ihdr += static_cast<char>(1);  // bit depth
  ihdr += static_cast<char>(0);  // colour type: greyscale, 0 black, 1 white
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

// Feeds `n` bytes to the compressor, collecting what it gives out; with
// Z_FINISH, until the stream is complete.
bool Deflate(z_stream& z, const unsigned char* in, size_t n, int flush, std::string& out) {
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(n);
  unsigned char buffer[1 << 14];
  for (;;) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    const int status = deflate(&z, flush);
    if (status == Z_STREAM_ERROR) return false;
    out.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
    // Room left over means the compressor has taken all it was given.
    if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_out != 0) return true;
  }
}

// The image data: each row after the filter byte 0 (none), its pixel bytes
// with the bits past the width cleared, so that the same picture always
// gives the same file.
bool CompressRows(const OneBitRows& rows, std::string& compressed) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return false;
  const size_t row_bytes = (static_cast<size_t>(rows.width) + 7) / 8;
  const int spare_bits = static_cast<int>(row_bytes * 8) - rows.width;
  std::vector<unsigned char> line(row_bytes + 1);
  bool ok = true;
  for (int y = 0; ok && y < rows.height; ++y) {
    const unsigned char* row = rows.data + static_cast<size_t>(y) * rows.stride;
    line[0] = 0;
    for (size_t i = 0; i < row_bytes; ++i) line[i + 1] = row[i];
    line[row_bytes] &= static_cast<unsigned char>(0xFFu << spare_bits);
    ok = Deflate(z, line.data(), line.size(), Z_NO_FLUSH, compressed);
  }
  ok = ok && Deflate(z, nullptr, 0, Z_FINISH, compressed);
  deflateEnd(&z);
  return ok;
}

}  // namespace

bool EncodeOneBitPng(const OneBitRows& rows, int dots_per_inch, std::string& png) {
  png.clear();
  if (rows.width < 1 || rows.height < 1 || rows.width > kLargestPngSide ||
      rows.height > kLargestPngSide || rows.stride < (static_cast<size_t>(rows.width) + 7) / 8) {
    return false;
  }
  std::string compressed;
  if (!CompressRows(rows, compressed)) return false;
  png.append(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  PutChunk(png, "IHDR", Header(rows));
  PutChunk(png, "pHYs", PhysicalSize(dots_per_inch));
  PutChunk(png, "IDAT", compressed);
  PutChunk(png, "IEND", "");
  return true;
}

void AppendHexLines(std::string& out, std::string_view bytes, size_t per_line) {
  static const char kDigits[] = "0123456789abcdef";
  out.reserve(out.size() + bytes.size() * 2 + bytes.size() / per_line + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    if ((i + 1) % per_line == 0 || i + 1 == bytes.size()) out += '\n';
  }
}
