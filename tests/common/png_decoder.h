// A reader of one-bit greyscale PNG files for the tests: it checks the
// signature, every chunk's CRC and the header, inflates the image data with
// zlib and gives the pixels back as rows of '0' (black) and '1' (white).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

struct DecodedPng {
  std::string error;  // empty when the file is a well-formed one-bit PNG
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pixels_per_unit_x = 0;  // pHYs
  uint32_t pixels_per_unit_y = 0;
  int unit = -1;
  std::vector<std::string> chunks;  // chunk types in file order
  std::vector<std::string> rows;    // one string of '0' and '1' per pixel row
  std::vector<unsigned char> spare_bits;  // the bits after the width in each row's last byte
};

inline uint32_t PngBigEndian32(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

inline DecodedPng DecodePng(const std::string& file) {
  DecodedPng png;
  if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    png.error = "no PNG signature";
    return png;
  }
  std::string idat;
  bool header = false;
  for (size_t at = 8; at < file.size();) {
    if (at + 12 > file.size()) {
      png.error = "chunk cut short";
      return png;
    }
    const uint32_t n = PngBigEndian32(file, at);
    if (at + 12 + n > file.size()) {
      png.error = "chunk data cut short";
      return png;
    }
    const std::string type = file.substr(at + 4, 4);
    const std::string data = file.substr(at + 8, n);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(file.data() + at + 4), n + 4);
    if (crc != PngBigEndian32(file, at + 8 + n)) {
      png.error = "bad CRC in " + type;
      return png;
    }
    png.chunks.push_back(type);
    if (type == "IHDR" && n == 13) {
      png.width = PngBigEndian32(data, 0);
      png.height = PngBigEndian32(data, 4);
      header = data.substr(8) == std::string("\x01\x00\x00\x00\x00", 5);
    } else if (type == "pHYs" && n == 9) {
      png.pixels_per_unit_x = PngBigEndian32(data, 0);
      png.pixels_per_unit_y = PngBigEndian32(data, 4);
      png.unit = static_cast<unsigned char>(data[8]);
    } else if (type == "IDAT") {
      idat += data;
    }
    at += 12 + n;
  }
  if (!header) {
    png.error = "no one-bit greyscale header";
    return png;
  }
  const size_t stride = (png.width + 7) / 8 + 1;
  std::vector<unsigned char> raw(stride * png.height + 1);
  uLongf size = raw.size();
  const auto* compressed = reinterpret_cast<const Bytef*>(idat.data());
  if (uncompress(raw.data(), &size, compressed, idat.size()) != Z_OK || size != stride * png.height) {
    png.error = "image data does not inflate to the rows";
    return png;
  }
  for (uint32_t y = 0; y < png.height; ++y) {
    const unsigned char* row = &raw[y * stride];
    if (row[0] != 0) {
      png.error = "a row filter other than none";
      return png;
    }
    std::string bits;
    for (uint32_t x = 0; x < png.width; ++x) {
      bits += ((row[1 + x / 8] >> (7 - x % 8)) & 1) ? '1' : '0';
    }
    png.rows.push_back(bits);
    const unsigned used = png.width % 8 == 0 ? 8 : png.width % 8;  // pixel bits of the last byte
    png.spare_bits.push_back(static_cast<unsigned char>(row[stride - 1] & (0xFFu >> used)));
  }
  return png;
}
