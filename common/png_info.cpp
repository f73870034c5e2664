// The PNG header reader of ReadPngInfo (image_info.h).
#include <cstring>

#include "image_header_bytes.h"
#include "image_info.h"
#include "png_picture.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureSize = 8;
constexpr uint32_t kLargestChunk = 0x7fffffffu;  // PNG's own bound on a chunk's length

// One chunk as it stands in the file: its type, where its data starts, and
// how long that is.
struct Chunk {
  std::string type;
  std::size_t data = 0;
  uint32_t length = 0;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The chunk at `at`, or the reason it cannot be read.
std::optional<Chunk> ReadChunk(std::string_view b, std::size_t at, std::string& problem) {
  if (at == b.size()) {
    problem = "the PNG file ends before its IEND chunk";
    return std::nullopt;
  }
  if (b.size() - at < 8) {
    problem = "the PNG file ends inside a chunk's length and type";
    return std::nullopt;
  }
  Chunk c;
  c.length = BigEndian32(b, at);
  c.type = std::string(b.substr(at + 4, 4));
  c.data = at + 8;
  for (char ch : c.type) {
    if (!IsLetter(ch)) {
      problem = "the PNG file is damaged: a chunk type that is not four letters";
      return std::nullopt;
    }
  }
  if (c.length > kLargestChunk || b.size() - c.data < static_cast<std::size_t>(c.length) + 4) {
    problem = "the PNG file ends inside its " + c.type + " chunk";
    return std::nullopt;
  }
  return c;
}

// Critical chunks (an upper-case first letter) must be sound; so must pHYs,
// whose value is used.  A damaged ancillary chunk is skipped as a viewer
// skips it.
bool ChecksumMatters(const Chunk& c) { return (c.type[0] >= 'A' && c.type[0] <= 'Z') || c.type == "pHYs"; }

bool ChecksumHolds(std::string_view b, const Chunk& c) {
  const uint32_t stored = BigEndian32(b, c.data + c.length);
  return PngCrc32(b.substr(c.data - 4, static_cast<std::size_t>(c.length) + 4)) == stored;
}

// The bit depths that each colour type allows.
bool DepthFitsColour(int depth, int colour) {
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// The fields of IHDR after the size, or the reason they are not PNG's.
std::string HeaderProblem(std::string_view b, const Chunk& ihdr) {
  const int depth = static_cast<unsigned char>(b[ihdr.data + 8]);
  const int colour = static_cast<unsigned char>(b[ihdr.data + 9]);
  if (!DepthFitsColour(depth, colour)) {
    return "the PNG file declares colour type " + std::to_string(colour) + " with " +
           std::to_string(depth) + "-bit samples, which PNG does not define";
  }
  if (b[ihdr.data + 10] != 0 || b[ihdr.data + 11] != 0) {
    return "the PNG file declares a compression or filter method PNG does not define";
  }
  if (b[ihdr.data + 12] != 0 && b[ihdr.data + 12] != 1) {
    return "the PNG file declares an interlace method PNG does not define";
  }
  return "";
}

// pHYs in pixels per metre (unit 1); unit 0 gives only the aspect ratio.
void ReadPhysicalSize(std::string_view b, const Chunk& phys, ImageInfo& info) {
  if (phys.length != 9 || b[phys.data + 8] != 1) return;
  constexpr double kMetresPerInch = 0.0254;
  info.dpi_x = BigEndian32(b, phys.data) * kMetresPerInch;
  info.dpi_y = BigEndian32(b, phys.data + 4) * kMetresPerInch;
}

}  // namespace

std::optional<ImageInfo> ReadPngInfo(std::string_view b, std::string* why) {
  if (b.size() < kSignatureSize || std::memcmp(b.data(), kSignature, kSignatureSize) != 0) {
    return Refuse(why, "the file does not start with the PNG signature");
  }
  if (b.size() == kSignatureSize) return Refuse(why, "the PNG file ends after its signature");
  std::string problem;
  std::optional<Chunk> chunk = ReadChunk(b, kSignatureSize, problem);
  if (!chunk) return Refuse(why, problem);
  if (chunk->type != "IHDR" || chunk->length != 13) {
    return Refuse(why, "the PNG file does not start with its IHDR chunk");
  }
  if (!ChecksumHolds(b, *chunk)) return Refuse(why, "the PNG file is damaged: the checksum of chunk IHDR");
  const uint32_t width = BigEndian32(b, chunk->data);
  const uint32_t height = BigEndian32(b, chunk->data + 4);
  problem = SizeProblem("PNG", width, height);
  if (problem.empty()) problem = HeaderProblem(b, *chunk);
  if (!problem.empty()) return Refuse(why, problem);
  ImageInfo info;
  info.kind = ImageKind::kPng;
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  const bool palette = b[chunk->data + 9] == 3;

  // Every chunk up to IEND: a file cut short is refused, not embedded.
  bool seen_palette = false;
  bool seen_data = false;
  for (std::size_t at = chunk->data + chunk->length + 4;;) {
    chunk = ReadChunk(b, at, problem);
    if (!chunk) return Refuse(why, problem);
    if (ChecksumMatters(*chunk) && !ChecksumHolds(b, *chunk)) {
      return Refuse(why, "the PNG file is damaged: the checksum of chunk " + chunk->type);
    }
    if (chunk->type == "IEND") break;
    if (chunk->type == "IHDR") return Refuse(why, "the PNG file is damaged: a second IHDR chunk");
    if (chunk->type == "PLTE") seen_palette = true;
    if (chunk->type == "IDAT") {
      if (palette && !seen_palette) return Refuse(why, "the PNG file has a palette image without its PLTE chunk");
      seen_data = true;
    }
    if (chunk->type == "pHYs" && !seen_data) ReadPhysicalSize(b, *chunk, info);
    at = chunk->data + chunk->length + 4;
  }
  if (!seen_data) return Refuse(why, "the PNG file holds no image data (IDAT chunk)");
  return info;
}
