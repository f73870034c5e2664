// The PNG encoder of one-bit pictures, checked by decoding what it writes
// with zlib: the pixels come back, whatever the size, stride or spare bits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "png_decoder.h"
#include "hex_text.h"
#include "png_picture.h"

#include <zlib.h>

namespace {

// A picture of w x h pixels, white where `white` says, in rows of `stride`
// bytes; everything past the pixels is set, so that the encoder must clear it.
struct Picture {
  int width, height;
  size_t stride;
  std::vector<unsigned char> data;
  std::vector<std::string> rows;  // the pixels as the decoder gives them
};

template <typename White>
Picture MakePicture(int w, int h, size_t stride, White white) {
  Picture p{w, h, stride, std::vector<unsigned char>(stride * h, 0xFF), {}};
  for (int y = 0; y < h; ++y) {
    std::string bits;
    for (int x = 0; x < w; ++x) {
      const bool is_white = white(x, y);
      if (!is_white) p.data[y * stride + x / 8] &= static_cast<unsigned char>(~(0x80u >> (x % 8)));
      bits += is_white ? '1' : '0';
    }
    p.rows.push_back(bits);
  }
  return p;
}

std::string Encode(const Picture& p, int dpi = 300) {
  std::string png;
  EXPECT_TRUE(EncodeOneBitPng(OneBitRows{p.data.data(), p.width, p.height, p.stride}, dpi, png));
  return png;
}

struct SizeCase {
  int width, height;
  size_t stride;
};

class EncodeOneBitPngSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EncodeOneBitPngSizes, DecodesToThePixels) {
  const SizeCase c = GetParam();
  std::mt19937 random(c.width * 1000 + c.height);
  const Picture p = MakePicture(c.width, c.height, c.stride, [&](int, int) { return random() % 3 != 0; });
  const DecodedPng png = DecodePng(Encode(p));
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.width, static_cast<uint32_t>(c.width));
  EXPECT_EQ(png.height, static_cast<uint32_t>(c.height));
  EXPECT_EQ(png.rows, p.rows);
  // Bits after the last pixel of a row are cleared, so that one picture
  // always gives the same file.
  for (unsigned char spare : png.spare_bits) EXPECT_EQ(spare, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, EncodeOneBitPngSizes,
    ::testing::Values(SizeCase{1, 1, 1}, SizeCase{7, 3, 1}, SizeCase{8, 2, 1}, SizeCase{9, 5, 2},
                      SizeCase{16, 1, 2}, SizeCase{17, 4, 4}, SizeCase{3, 2, 2}, SizeCase{150, 40, 20},
                      SizeCase{100, 37, 13}, SizeCase{1000, 3, 125}, SizeCase{2, 3000, 1}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "Stride" +
             std::to_string(info.param.stride);
    });

TEST(EncodeOneBitPng, ChunksInOrderWithThePhysicalSize) {
  const DecodedPng png = DecodePng(Encode(MakePicture(3, 2, 1, [](int x, int) { return x != 1; })));
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
  // 300 dots per inch are 11811 pixels per metre.
  EXPECT_EQ(png.pixels_per_unit_x, 11811u);
  EXPECT_EQ(png.pixels_per_unit_y, 11811u);
  EXPECT_EQ(png.unit, 1);
  EXPECT_EQ(png.rows, (std::vector<std::string>{"101", "101"}));
}

TEST(EncodeOneBitPng, AllBlackAndAllWhite) {
  for (bool white : {false, true}) {
    const DecodedPng png = DecodePng(Encode(MakePicture(20, 10, 3, [&](int, int) { return white; })));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.rows, std::vector<std::string>(10, std::string(20, white ? '1' : '0')));
  }
}

TEST(EncodeOneBitPng, APageCompressesWell) {
  const Picture page = MakePicture(2550, 3300, 319, [](int x, int y) { return !(x == y); });
  const std::string png = Encode(page);
  EXPECT_LT(png.size(), page.data.size() / 20);
  EXPECT_EQ(DecodePng(png).rows, page.rows);
}

TEST(EncodeOneBitPng, RefusesWhatNoPngHolds) {
  const std::vector<unsigned char> data(8192, 0);
  const struct {
    int width, height;
    size_t stride;
  } cases[] = {{0, 1, 1}, {1, 0, 1}, {-1, 1, 1}, {32768, 1, 4096}, {1, 32768, 1}, {9, 1, 1}};
  for (const auto& c : cases) {
    std::string png = "stale";
    EXPECT_FALSE(EncodeOneBitPng(OneBitRows{data.data(), c.width, c.height, c.stride}, 300, png))
        << c.width << " x " << c.height << " stride " << c.stride;
    EXPECT_EQ(png, "");
  }
}

TEST(AppendHexLines, TwoLowercaseDigitsAByteInLinesOfAGivenLength) {
  const struct {
    std::string bytes;
    size_t per_line;
    std::string text;
  } cases[] = {
      {"", 64, ""},
      {"\xab", 64, "ab\n"},
      {std::string("\x00\x0f\xf0\xff", 4), 64, "000ff0ff\n"},
      {"abcdefg", 3, "616263\n646566\n67\n"},
      {"abcdef", 3, "616263\n646566\n"},
  };
  for (const auto& c : cases) {
    std::string out = "<";
    AppendHexLines(out, c.bytes, c.per_line);
    EXPECT_EQ(out, "<" + c.text) << c.bytes.size() << " bytes";
  }
  // 65 bytes of 0x5a: a full line of 128 digits, then the last byte.
  std::string out;
  AppendHexLines(out, std::string(65, '\x5a'), kPngHexBytesPerLine);
  std::string line;
  for (int i = 0; i < 64; ++i) line += "5a";
  EXPECT_EQ(out, line + "\n5a\n");
}

// What a build without zlib writes: stored deflate blocks that zlib itself
// inflates back to the data, across block boundaries, and the same chunk CRC
// as zlib computes.
TEST(StoredZlibStream, InflatesBackToTheData) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{200000}}) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + i / 300);
    const std::string stream = StoredZlibStream(data);
    std::vector<unsigned char> back(size + 1);
    uLongf got = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &got, reinterpret_cast<const Bytef*>(stream.data()),
                         static_cast<uLong>(stream.size())),
              Z_OK)
        << size << " bytes";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.data()), got), data) << size << " bytes";
  }
}

TEST(PngCrc32, IsTheSumOfThePngChunks) {
  // The CRC of the chunk type IEND with no data, as every PNG file ends.
  EXPECT_EQ(PngCrc32("IEND"), 0xAE426082u);
  const std::string text = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(PngCrc32(text), 0x414FA339u);
}

}  // namespace

namespace {

std::string BytesOfHex(const std::string& hex) {
  std::string bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2) bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  return bytes;
}

}  // namespace

// quillet's formula pictures are packed at level 6, inkblot's at level 9:
// the files differ, the pixels never do.
TEST(EncodeOneBitPng, EveryLevelGivesThePixels) {
  std::mt19937 random(27);
  const Picture pictures[] = {
      MakePicture(150, 40, 19, [](int x, int y) { return (x * 7 + y * 3) % 11 != 0; }),
      MakePicture(2480, 384, 310, [](int x, int y) { return !(y > 100 && y < 140 && x > 300 && x < 700 && x % 5); }),
      MakePicture(333, 77, 42, [&](int, int) { return random() % 4 != 0; }),
  };
  for (const Picture& p : pictures) {
    std::string level6, level9;
    const OneBitRows rows{p.data.data(), p.width, p.height, p.stride};
    ASSERT_TRUE(EncodeOneBitPng(rows, 300, level6, kFormulaPngLevel));
    ASSERT_TRUE(EncodeOneBitPng(rows, 300, level9, kSmallestPngLevel));
    EXPECT_EQ(DecodePng(level6).rows, p.rows);
    EXPECT_EQ(DecodePng(level9).rows, p.rows);
  }
}

// The one formula picture of the golden cases whose bytes the level changed
// (formulas/rendered/paren/modern): the level-9 file it had and the level-6
// file it has now hold the same pixels.
TEST(EncodeOneBitPng, TheGoldenPictureOfLevelNineAndOfLevelSixAreOnePicture) {
  const std::string before = BytesOfHex(
      "89504e470d0a1a0a0000000d4948445200000003000000010100000000339b2919000000097048597300002e2300002e230178a53f76"
      "0000000a4944415478da637000000042004184bf8e620000000049454e44ae426082");
  const std::string now = BytesOfHex(
      "89504e470d0a1a0a0000000d4948445200000003000000010100000000339b2919000000097048597300002e2300002e230178a53f76"
      "0000000a49444154789c63700000004200412937f4ef0000000049454e44ae426082");
  const DecodedPng a = DecodePng(before), b = DecodePng(now);
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(b.error, "");
  EXPECT_EQ(a.rows, std::vector<std::string>({"010"}));
  EXPECT_EQ(b.rows, a.rows);
}
