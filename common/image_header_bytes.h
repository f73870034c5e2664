// What the PNG and JPEG header readers share: big-endian numbers read from
// the bytes, the refusal that sets the reason, and the size check.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image_info.h"

// Bytes are read only after the caller has checked that they are there.
inline uint32_t BigEndian16(std::string_view b, std::size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
         static_cast<unsigned char>(b[at + 1]);
}

inline uint32_t BigEndian32(std::string_view b, std::size_t at) {
  return (BigEndian16(b, at) << 16) | BigEndian16(b, at + 2);
}

// Sets the reason, when one is asked for, and returns no image.
inline std::optional<ImageInfo> Refuse(std::string* why, const std::string& reason) {
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

// The reason a size is refused ("the PNG file declares a width of 0"), or
// the empty text.
inline std::string SizeProblem(const char* kind, long long width, long long height) {
  const std::string file = std::string("the ") + kind + " file declares ";
  if (width == 0) return file + "a width of 0";
  if (height == 0) return file + "a height of 0";
  if (width > kLargestImageSide || height > kLargestImageSide ||
      width * height > kLargestImagePixels) {
    return file + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than a figure can hold";
  }
  return "";
}
