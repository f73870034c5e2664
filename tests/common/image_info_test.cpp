// The PNG and JPEG header readers of the figures: the size and resolution of
// sound files, and the reasons for refusing hostile ones (cut short, huge or
// zero sizes, endless markers, damaged chunks).
#include "image_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "png_picture.h"

namespace {

using namespace std::string_literals;

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

std::string PngChunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(PngCrc32(type + data));
}

std::string Ihdr(uint32_t w, uint32_t h, int depth = 8, int colour = 2, int interlace = 0) {
  return PngChunk("IHDR", Be32(w) + Be32(h) + static_cast<char>(depth) + static_cast<char>(colour) + '\0' +
                              '\0' + static_cast<char>(interlace));
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n"s;
const std::string kIdat = PngChunk("IDAT", "\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01"s);
const std::string kIend = PngChunk("IEND", "");

// A PNG of the given chunks between IHDR and IEND.
std::string Png(const std::string& ihdr, const std::string& middle = kIdat) {
  return kPngSignature + ihdr + middle + kIend;
}

std::string Phys(uint32_t x, uint32_t y, int unit) {
  return PngChunk("pHYs", Be32(x) + Be32(y) + static_cast<char>(unit));
}

// A JPEG segment: marker, length (two more than the data), data.
std::string Segment(int marker, const std::string& data) {
  return "\xff"s + static_cast<char>(marker) + Be16(static_cast<uint32_t>(data.size() + 2)) + data;
}

std::string Jfif(int unit, uint32_t x, uint32_t y) {
  return Segment(0xe0, "JFIF\0"s + "\x01\x02"s + static_cast<char>(unit) + Be16(x) + Be16(y) + "\0\0"s);
}

std::string Sof(int marker, uint32_t w, uint32_t h, int components = 3, int precision = 8) {
  std::string data = static_cast<char>(precision) + Be16(h) + Be16(w) + static_cast<char>(components);
  for (int i = 0; i < components; ++i) data += static_cast<char>(i + 1) + "\x11\x00"s;
  return Segment(marker, data);
}

const std::string kSoi = "\xff\xd8"s;
const std::string kDqt = Segment(0xdb, "\x00"s + std::string(64, '\x01'));
const std::string kSos = Segment(0xda, "\x01\x01\x00\x00\x3f\x00"s) + "\x12\x34\xff\x00\x56"s + "\xff\xd9"s;

// A JPEG: SOI, the given segments before the scan, the scan.
std::string Jpeg(const std::string& segments) { return kSoi + segments + kSos; }

void ExpectRefused(const std::string& bytes, const std::string& reason) {
  std::string why;
  EXPECT_FALSE(ReadImageInfo(bytes, &why).has_value()) << reason;
  EXPECT_EQ(why, reason);
}

TEST(ReadPngInfo, SizeAndResolution) {
  std::string why = "untouched";
  auto info = ReadImageInfo(Png(Ihdr(640, 480)), &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->kind, ImageKind::kPng);
  EXPECT_EQ(info->width, 640);
  EXPECT_EQ(info->height, 480);
  EXPECT_EQ(info->dpi_x, 0);
  EXPECT_EQ(why, "untouched");
  // 11811 pixels per metre is 300 dots per inch (299.9994).
  info = ReadImageInfo(Png(Ihdr(3, 2, 1, 0, 1), Phys(11811, 5906, 1) + kIdat + kIdat), nullptr);
  ASSERT_TRUE(info);
  EXPECT_NEAR(info->dpi_x, 300, 0.01);
  EXPECT_NEAR(info->dpi_y, 150, 0.02);
  // Unit 0 gives only the aspect ratio; a pHYs after the image data is not read.
  info = ReadImageInfo(Png(Ihdr(3, 2), Phys(1, 2, 0) + kIdat), nullptr);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->dpi_x, 0);
  info = ReadImageInfo(Png(Ihdr(3, 2), kIdat + Phys(11811, 11811, 1)), nullptr);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->dpi_x, 0);
  // An ancillary chunk whose checksum is wrong is skipped, as viewers skip it.
  std::string text = PngChunk("tEXt", "Comment\0hi"s);
  text[text.size() - 1] ^= 1;
  EXPECT_TRUE(ReadImageInfo(Png(Ihdr(3, 2), text + kIdat), nullptr));
  // Bytes after IEND do not matter.
  EXPECT_TRUE(ReadImageInfo(Png(Ihdr(3, 2)) + "trailing", nullptr));
}

// What the PNG encoder of the formula pictures writes is read back.
TEST(ReadPngInfo, ReadsThePicturesThatTheEncoderWrites) {
  const unsigned char rows[] = {0x80, 0x00, 0x40, 0x00};
  std::string png;
  ASSERT_TRUE(EncodeOneBitPng(OneBitRows{rows, 10, 2, 2}, 300, png));
  std::string why;
  const auto info = ReadImageInfo(png, &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->width, 10);
  EXPECT_EQ(info->height, 2);
  EXPECT_NEAR(info->dpi_x, 300, 0.01);
}

TEST(ReadPngInfo, RefusesWithTheReason) {
  std::string bad_crc = Ihdr(3, 2);
  bad_crc[bad_crc.size() - 1] ^= 1;
  std::string bad_idat = kIdat;
  bad_idat[10] ^= 1;
  ExpectRefused(kPngSignature, "the PNG file ends after its signature");
  ExpectRefused(kPngSignature + "\0\0"s, "the PNG file ends inside a chunk's length and type");
  ExpectRefused("\x89PNG\r\n\x1a"s, "the file does not start with the PNG signature");
  ExpectRefused(Png(PngChunk("IHDR", std::string(12, '\1'))), "the PNG file does not start with its IHDR chunk");
  ExpectRefused(kPngSignature + kIdat + Ihdr(3, 2) + kIend, "the PNG file does not start with its IHDR chunk");
  ExpectRefused(Png(bad_crc), "the PNG file is damaged: the checksum of chunk IHDR");
  ExpectRefused(Png(Ihdr(3, 2), bad_idat), "the PNG file is damaged: the checksum of chunk IDAT");
  ExpectRefused(Png(Ihdr(0, 2)), "the PNG file declares a width of 0");
  ExpectRefused(Png(Ihdr(2, 0)), "the PNG file declares a height of 0");
  ExpectRefused(Png(Ihdr(0xffffffffu, 1)), "the PNG file declares 4294967295 x 1 pixels, more than a figure can hold");
  ExpectRefused(Png(Ihdr(65536, 1)), "the PNG file declares 65536 x 1 pixels, more than a figure can hold");
  ExpectRefused(Png(Ihdr(20000, 20000)), "the PNG file declares 20000 x 20000 pixels, more than a figure can hold");
  ExpectRefused(Png(Ihdr(3, 2, 16, 3)),
                "the PNG file declares colour type 3 with 16-bit samples, which PNG does not define");
  ExpectRefused(Png(Ihdr(3, 2, 8, 5)),
                "the PNG file declares colour type 5 with 8-bit samples, which PNG does not define");
  ExpectRefused(Png(Ihdr(3, 2, 8, 2, 2)), "the PNG file declares an interlace method PNG does not define");
  ExpectRefused(Png(Ihdr(3, 2, 8, 3)), "the PNG file has a palette image without its PLTE chunk");
  EXPECT_TRUE(ReadImageInfo(Png(Ihdr(3, 2, 8, 3), PngChunk("PLTE", "\0\0\0"s) + kIdat), nullptr));
  ExpectRefused(Png(Ihdr(3, 2), ""), "the PNG file holds no image data (IDAT chunk)");
  ExpectRefused(Png(Ihdr(3, 2), kIdat + Ihdr(3, 2)), "the PNG file is damaged: a second IHDR chunk");
  ExpectRefused(kPngSignature + Ihdr(3, 2) + kIdat, "the PNG file ends before its IEND chunk");
  ExpectRefused(kPngSignature + Ihdr(3, 2) + kIdat + "IE", "the PNG file ends inside a chunk's length and type");
  // A length that reaches past the file, up to the largest a chunk may have.
  ExpectRefused(kPngSignature + Ihdr(3, 2) + Be32(0x7fffffffu) + "IDAT" + "xy",
                "the PNG file ends inside its IDAT chunk");
  ExpectRefused(kPngSignature + Ihdr(3, 2) + Be32(0xfffffff0u) + "IDAT" + "xy",
                "the PNG file ends inside its IDAT chunk");
  ExpectRefused(kPngSignature + Ihdr(3, 2) + Be32(0) + "ID1T" + Be32(0) + kIend,
                "the PNG file is damaged: a chunk type that is not four letters");
}

// A sound file cut at any byte is refused, never read past its end.
TEST(ReadImageInfo, EveryCutOfASoundFileIsRefused) {
  const std::string png = Png(Ihdr(3, 2), Phys(11811, 11811, 1) + kIdat);
  for (std::size_t n = 0; n < png.size(); ++n) {
    std::string why;
    EXPECT_FALSE(ReadImageInfo(png.substr(0, n), &why)) << n;
    EXPECT_FALSE(why.empty()) << n;
  }
  EXPECT_TRUE(ReadImageInfo(png, nullptr));
  const std::string jpeg = Jpeg(Jfif(1, 300, 300) + kDqt + Sof(0xc0, 3, 2));
  const std::size_t scan = jpeg.size() - kSos.size();
  for (std::size_t n = 0; n < scan + 10; ++n) {
    std::string why;
    EXPECT_FALSE(ReadImageInfo(jpeg.substr(0, n), &why)) << n;
    EXPECT_FALSE(why.empty()) << n;
  }
  // The scan's header is whole: the entropy-coded data is not read.
  EXPECT_TRUE(ReadImageInfo(jpeg.substr(0, scan + 10), nullptr));
}

TEST(ReadJpegInfo, SizeAndDensity) {
  std::string why;
  auto info = ReadImageInfo(Jpeg(Jfif(1, 300, 150) + kDqt + Sof(0xc0, 640, 480)), &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->kind, ImageKind::kJpeg);
  EXPECT_EQ(info->width, 640);
  EXPECT_EQ(info->height, 480);
  EXPECT_EQ(info->dpi_x, 300);
  EXPECT_EQ(info->dpi_y, 150);
  // Dots per centimetre; unit 0 is only the aspect ratio.
  info = ReadImageInfo(Jpeg(Jfif(2, 100, 100) + Sof(0xc2, 1, 1, 1)), nullptr);
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->dpi_x, 254);
  info = ReadImageInfo(Jpeg(Jfif(0, 1, 1) + Sof(0xc1, 1, 1, 4)), nullptr);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->dpi_x, 0);
  // Exif and other APPn segments, comments, tables, fill bytes and restart
  // markers before the frame are stepped over by their lengths.
  const std::string exif = Segment(0xe1, "Exif\0\0"s + std::string(300, '\xff'));
  const std::string others = exif + Segment(0xfe, "a comment") + Segment(0xee, "Adobe") +
                             "\xff\xff\xff"s + "\xff\xd0"s + kDqt + Segment(0xc4, std::string(20, '\0'));
  info = ReadImageInfo(Jpeg(others + Sof(0xc0, 7, 5) + Segment(0xdd, "\0\4"s)), &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->width, 7);
  EXPECT_EQ(info->height, 5);
  EXPECT_EQ(info->dpi_x, 0);
}

TEST(ReadJpegInfo, RefusesWithTheReason) {
  ExpectRefused("\xff\xd8"s, "the JPEG file ends before its first scan");
  ExpectRefused("\xff\xd8\xff\xff\xff"s, "the JPEG file ends before its first scan");
  ExpectRefused(kSoi + Sof(0xc0, 3, 2) + "\xff\xd9"s, "the JPEG file is damaged: marker FFD9 before its first scan");
  ExpectRefused(kSoi + kDqt + "\x00\xff"s + kSos, "the JPEG file is damaged: no marker at byte " + std::to_string(2 + kDqt.size()));
  ExpectRefused(Jpeg(kDqt), "the JPEG file has a scan before its frame header (SOFn)");
  ExpectRefused(Jpeg(Sof(0xc0, 0, 2)), "the JPEG file declares a width of 0");
  ExpectRefused(Jpeg(Sof(0xc0, 3, 0)), "the JPEG file leaves its height to a later DNL segment, which is not taken");
  ExpectRefused(Jpeg(Sof(0xc0, 65535, 65535)),
                "the JPEG file declares 65535 x 65535 pixels, more than a figure can hold");
  ExpectRefused(Jpeg(Sof(0xc3, 3, 2)),
                "the JPEG file is of a coding (FFC3) that word processors do not show: only baseline and progressive JPEG are taken");
  ExpectRefused(Jpeg(Sof(0xc9, 3, 2)),
                "the JPEG file is of a coding (FFC9) that word processors do not show: only baseline and progressive JPEG are taken");
  ExpectRefused(Jpeg(Sof(0xc1, 3, 2, 3, 12)), "the JPEG file has 12-bit samples: only 8-bit JPEG is taken");
  ExpectRefused(Jpeg(Sof(0xc0, 3, 2, 2)), "the JPEG file has 2 colour components: 1, 3 or 4 are taken");
  ExpectRefused(Jpeg(Segment(0xc0, "\x08\x00\x02\x00\x03\x03"s)),
                "the JPEG file's frame header is too short for its components");
  ExpectRefused(Jpeg(Segment(0xc0, "\x08\x00"s)), "the JPEG file's frame header is too short");
  ExpectRefused(kSoi + "\xff\xe0\x00"s, "the JPEG file ends inside the length of segment FFE0");
  ExpectRefused(kSoi + "\xff\xe0\x00\x01"s + kSos, "the JPEG file is damaged: segment FFE0 of length 1");
  ExpectRefused(kSoi + "\xff\xe1\xff\xf0"s + "Exif", "the JPEG file ends inside segment FFE1");
  ExpectRefused(kSoi + "\xff\xd8"s + kSos, "the JPEG file is damaged: marker FFD8 before its first scan");
}

// Endless-looking marker runs end with the file: a megabyte of fill bytes,
// or of restart markers, is read once and refused.
TEST(ReadJpegInfo, LongRunsOfMarkersEndWithTheFile) {
  std::string fill = kSoi + std::string(1 << 20, '\xff');
  ExpectRefused(fill, "the JPEG file ends before its first scan");
  std::string restarts = kSoi;
  for (int i = 0; i < (1 << 18); ++i) restarts += "\xff\xd0"s;
  ExpectRefused(restarts, "the JPEG file ends before its first scan");
  std::string comments = kSoi;
  for (int i = 0; i < (1 << 16); ++i) comments += Segment(0xfe, "");
  ExpectRefused(comments, "the JPEG file ends before its first scan");
}

TEST(ReadImageInfo, OtherFilesAreNeitherKind) {
  ExpectRefused("%PDF-1.5\n", "the file is neither PNG nor JPEG");
  ExpectRefused("GIF89a", "the file is neither PNG nor JPEG");
  ExpectRefused("", "the file is neither PNG nor JPEG");
  ExpectRefused("P4\n8 2\n\x14\x00"s, "the file is neither PNG nor JPEG");
}

// The natural size: the pixels at the file's resolution, else at 72 dots per
// inch, in twips of 1445.4 to the inch.
TEST(NaturalSizeInTwips, PixelsAtTheFilesResolutionOrAtTheDefault) {
  ImageInfo info{ImageKind::kPng, 300, 150, 300, 300};
  ImageTwips size = NaturalSizeInTwips(info);
  EXPECT_EQ(size.width, 1445);
  EXPECT_EQ(size.height, 722);
  info.dpi_x = 0;
  info.dpi_y = 0;
  size = NaturalSizeInTwips(info);
  EXPECT_EQ(size.width, 6022);  // 300 / 72 inch = 4.1666 in, 6022.5 twips
  EXPECT_EQ(size.height, 3011);
  size = NaturalSizeInTwips(info, 96);
  EXPECT_EQ(size.width, 4516);  // 3.125 in = 4516.875 twips
}

}  // namespace
