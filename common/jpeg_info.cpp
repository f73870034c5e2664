// The JPEG header reader of ReadJpegInfo (image_info.h).
#include "image_header_bytes.h"
#include "image_info.h"

namespace {

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(int marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7); }

// The frame headers SOF0 to SOF15; C4 (DHT), C8 (JPG) and CC (DAC) share the
// range but are other segments.
bool IsFrameHeader(int marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The codings that word processors decode: baseline, extended and
// progressive with Huffman tables.  Lossless, hierarchical and arithmetic
// JPEG files would be embedded but not shown.
bool IsShownCoding(int marker) { return marker == 0xc0 || marker == 0xc1 || marker == 0xc2; }

std::string Hex(int marker) {
  static const char kDigits[] = "0123456789ABCDEF";
  return std::string("FF") + kDigits[(marker >> 4) & 15] + kDigits[marker & 15];
}

// JFIF's APP0: "JFIF\0", the version, the unit (1 per inch, 2 per
// centimetre, 0 only the aspect ratio) and the two densities.
void ReadDensity(std::string_view segment, ImageInfo& info) {
  if (segment.size() < 12 || segment.substr(0, 5) != std::string_view("JFIF\0", 5)) return;
  const int unit = static_cast<unsigned char>(segment[7]);
  const double per_inch = unit == 1 ? 1.0 : unit == 2 ? 2.54 : 0.0;
  info.dpi_x = BigEndian16(segment, 8) * per_inch;
  info.dpi_y = BigEndian16(segment, 10) * per_inch;
}

// The frame header's segment: precision, height, width, components, and
// three bytes for each component.
std::optional<ImageInfo> ReadFrame(int marker, std::string_view segment, ImageInfo info, std::string* why) {
  if (!IsShownCoding(marker)) {
    return Refuse(why, "the JPEG file is of a coding (" + Hex(marker) +
                           ") that word processors do not show: only baseline and progressive JPEG are taken");
  }
  if (segment.size() < 6) return Refuse(why, "the JPEG file's frame header is too short");
  const int precision = static_cast<unsigned char>(segment[0]);
  const uint32_t height = BigEndian16(segment, 1);
  const uint32_t width = BigEndian16(segment, 3);
  const int components = static_cast<unsigned char>(segment[5]);
  if (segment.size() < 6 + 3 * static_cast<std::size_t>(components)) {
    return Refuse(why, "the JPEG file's frame header is too short for its components");
  }
  if (precision != 8) {
    return Refuse(why, "the JPEG file has " + std::to_string(precision) + "-bit samples: only 8-bit JPEG is taken");
  }
  if (components != 1 && components != 3 && components != 4) {
    return Refuse(why, "the JPEG file has " + std::to_string(components) + " colour components: 1, 3 or 4 are taken");
  }
  if (height == 0 && width != 0) {
    return Refuse(why, "the JPEG file leaves its height to a later DNL segment, which is not taken");
  }
  const std::string problem = SizeProblem("JPEG", width, height);
  if (!problem.empty()) return Refuse(why, problem);
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  return info;
}

}  // namespace

std::optional<ImageInfo> ReadJpegInfo(std::string_view b, std::string* why) {
  if (b.size() < 2 || static_cast<unsigned char>(b[0]) != 0xff || static_cast<unsigned char>(b[1]) != 0xd8) {
    return Refuse(why, "the file does not start with a JPEG SOI marker");
  }
  ImageInfo info;
  info.kind = ImageKind::kJpeg;
  std::optional<ImageInfo> frame;
  // Every step moves forward by at least one byte, so no run of markers,
  // however long, can hold the reading.
  for (std::size_t at = 2;;) {
    if (at >= b.size()) return Refuse(why, "the JPEG file ends before its first scan");
    if (static_cast<unsigned char>(b[at]) != 0xff) {
      return Refuse(why, "the JPEG file is damaged: no marker at byte " + std::to_string(at));
    }
    while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xff) ++at;  // fill bytes
    if (at >= b.size()) return Refuse(why, "the JPEG file ends before its first scan");
    const int marker = static_cast<unsigned char>(b[at++]);
    if (StandsAlone(marker)) continue;
    if (marker == 0x00 || marker == 0xd8 || marker == 0xd9) {
      return Refuse(why, "the JPEG file is damaged: marker " + Hex(marker) + " before its first scan");
    }
    if (b.size() - at < 2) return Refuse(why, "the JPEG file ends inside the length of segment " + Hex(marker));
    const uint32_t length = BigEndian16(b, at);
    if (length < 2) return Refuse(why, "the JPEG file is damaged: segment " + Hex(marker) + " of length " + std::to_string(length));
    if (b.size() - at < length) return Refuse(why, "the JPEG file ends inside segment " + Hex(marker));
    const std::string_view segment = b.substr(at + 2, length - 2);
    if (marker == 0xda) {
      if (!frame) return Refuse(why, "the JPEG file has a scan before its frame header (SOFn)");
      return frame;
    }
    if (IsFrameHeader(marker) && !frame) {
      frame = ReadFrame(marker, segment, info, why);
      if (!frame) return std::nullopt;
    }
    if (marker == 0xe0 && !frame) ReadDensity(segment, info);
    at += length;
  }
}
