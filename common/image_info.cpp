/*
 * Picks the header reader by the leading bytes, and turns the pixel size it reports into twips.
 */
#include "image_info.h"

#include "twips.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view head) {
  // substr stops at the end of a short input, which then simply compares unequal.
  return bytes.substr(0, head.size()) == head;
}

}  // namespace

std::optional<ImageInfo> ReadImageInfo(std::string_view bytes, std::string* why) {
  if (StartsWith(bytes, "\x89PNG")) return ReadPngInfo(bytes, why);
  if (StartsWith(bytes, "\xff\xd8")) return ReadJpegInfo(bytes, why);
  if (why != nullptr) *why = "the file is neither PNG nor JPEG";
  return std::nullopt;
}

ImageTwips NaturalSizeInTwips(const ImageInfo& info, double default_dpi) {
  // Each axis falls back separately; 144 pixels without a resolution are 2 inches at 72 dpi.
  const double dpi_x = info.dpi_x > 0 ? info.dpi_x : default_dpi;
  const double dpi_y = info.dpi_y > 0 ? info.dpi_y : default_dpi;
  return ImageTwips{InchesToTwips(static_cast<float>(info.width / dpi_x)),
                    InchesToTwips(static_cast<float>(info.height / dpi_y))};
}
