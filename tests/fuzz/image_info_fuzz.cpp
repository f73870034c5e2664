// libFuzzer target over the PNG and JPEG header readers of the figures: any
// bytes are read without a crash or a read past their end, and what is taken
// holds a size within the bounds.
// Build with clang: cmake -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so that AddressSanitizer sees a read past
  // the end.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto info = ReadImageInfo(bytes, &why);
  if (info) {
    const long long pixels = static_cast<long long>(info->width) * info->height;
    if (info->width < 1 || info->height < 1 || info->width > kLargestImageSide ||
        info->height > kLargestImageSide || pixels > kLargestImagePixels || info->dpi_x < 0 ||
        info->dpi_y < 0) {
      std::abort();
    }
    NaturalSizeInTwips(*info);
  } else if (why.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
