// PBM bitmaps as RTF pictures: the crop to the black pixels, the row format,
// the goal size, and what a broken bitmap gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/fatal.h"
#include "math/pbm_picture.h"
#include "png_decoder.h"
#include "scratch_dir.h"
#include "test_conversion.h"

namespace {

using namespace std::string_literals;

std::string WritePbm(const std::string& name, const std::string& bytes) {
  const std::string path = TestPath(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// The picture of `bytes`, lowered by `depth`.
std::string Picture(TestConversion& t, const std::string& bytes, int depth = 0) {
  OutputBuffer out;
  PbmToRtf(t.q, out, WritePbm("picture.pbm", bytes), depth);
  return std::string(out.bytes());
}

std::string Header(int w, int h, int bytes_per_row, int gw, int gh) {
  char text[200];
  std::snprintf(text, sizeof text,
                "{\\pict\\wbitmap0\\picw%d\\pich%d\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes%d"
                "\n\\picwgoal%d\\pichgoal%d\n\\picscalex100\\picscaley100\n",
                w, h, bytes_per_row, gw, gh);
  return text;
}

// A raster of w x h white pixels with black ones where `black` says.
template <typename Black>
std::string Raster(int w, int h, Black black) {
  std::string bytes;
  const int row_bytes = (w + 7) / 8;
  for (int y = 0; y < h; ++y) {
    std::string row(row_bytes, '\0');
    for (int x = 0; x < w; ++x) {
      if (black(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    bytes += row;
  }
  return bytes;
}

TEST(PbmToRtf, CropsToTheBlackPixelsAndInvertsTheBits) {
  TestConversion t;
  // Black at columns 3 and 5 of row 0: cropped to 3 x 1, black white black,
  // then 13 fill bits.
  EXPECT_EQ(Picture(t, "P4\n8 2\n\x14\x00"s), Header(3, 1, 2, 14, 4) + "4000\n");
}

TEST(PbmToRtf, TheDebugSwitchTracesBothPasses) {
  TestConversion t;
  t.q.Debug = 1;
  Picture(t, "P4\n8 2\n\x14\x00"s);
  const std::string name = TestPath("picture.pbm");
  EXPECT_EQ(t.out.str(),
            "\nInput file  " + name + "\nFile header='P4'\nLine length=8, Line number=2"
            "\nScanImage: NbitsPerLine=16\nScanImage: nb. significant bits expected: 16"
            "\n top of image:    0\n bottom of image: 0\n left of image:   3\n right of image:  5"
            "\nRe-opened file  " + name + "\nFile header='P4'\nLine length=8, Line number=2"
            "\nImageLeft=3, ImageRight=5\nImageTop=0, ImageBottom=0"
            "\n>DimenToTwips 0.010000, in\n<DimenToTwips 14\n>DimenToTwips 0.003333, in\n<DimenToTwips 4"
            "\nConvertImage: NbitsPerLineOut=16\nConvertImage: MaxNumberOut=3"
            "\nConvertImage: top=0, bottom=0, left=3, right=5"
            "\nConvertImage: crop_linelength=3, crop_linenumber=1"
            "\n BitNumberOut=3, MaxNumberOut=3\n BitNumberIn=16, MaxNumberIn=16"
            "\n Number of significant bits written 3\n Number of total bits written 16"
            "\n Number of total bits expected 16");
}

TEST(PbmToRtf, APageCropsToItsFormulaAtThreeHundredDotsPerInch) {
  TestConversion t;
  const std::string raster = Raster(2550, 3300, [](int x, int y) {
    return y >= 1000 && y <= 1039 && x >= 400 && x <= 549;
  });
  std::string rows;
  for (int i = 0; i < 40; ++i) rows += std::string(40, '0') + "\n";
  EXPECT_EQ(Picture(t, "P4\n2550 3300\n" + raster), Header(150, 40, 20, 722, 192) + rows);
}

TEST(PbmToRtf, RowsAreWholeSixteenBitWords) {
  struct Case {
    int width;
    std::string row;
  };
  // A black first and last column, white between; the fill bits are 0.
  for (const Case& c : {Case{1, "0000"}, Case{2, "0000"}, Case{16, "7ffe"}, Case{17, "7fff0000"}}) {
    TestConversion t;
    const std::string raster = Raster(c.width + 4, 1, [&](int x, int) { return x == 2 || x == c.width + 1; });
    const std::string picture = Picture(t, "P4\n" + std::to_string(c.width + 4) + " 1\n" + raster);
    const std::string rows = picture.substr(picture.rfind("100\n") + 4);
    EXPECT_EQ(rows, c.row + "\n") << "crop width " << c.width;
    EXPECT_NE(picture.find("\\wbmwidthbytes" + std::to_string(c.row.size() / 2)), std::string::npos);
  }
}

TEST(PbmToRtf, FillBitsOfARasterRowAreNoPixels) {
  TestConversion t;
  // Width 10: the six fill bits of each row's second byte are set, and the
  // only black pixel is at column 0 of row 1.
  EXPECT_EQ(Picture(t, "P4\n10 2\n\x00\x3f\x80\x3f"s), Header(1, 1, 2, 4, 4) + "0000\n");
}

TEST(PbmToRtf, OneCommentLineAndTheDepth) {
  TestConversion t;
  EXPECT_EQ(Picture(t, "P4 rest of the line\n# made by a tool\n8 1\n\x80"s, 6),
            "{\\dn6" + Header(1, 1, 2, 4, 4).substr(1) + "0000\n");
}

// The forms that Netpbm and Ghostscript write give the same picture as the
// raw form without comments: several comment lines, and the plain form.
TEST(PbmToRtf, CommentsAnywhereAndThePlainForm) {
  TestConversion t;
  const std::string expected = Header(1, 1, 2, 4, 4) + "0000\n";
  EXPECT_EQ(Picture(t, "P4\n# one\n# two\n8 # width\n1\n\x80"s), expected);
  EXPECT_EQ(Picture(t, "P1\n8 1\n1 0 0 0 0 0 0 0\n"s), expected);
  EXPECT_EQ(t.out.str(), "");
}

TEST(PbmToRtf, AShortRasterIsWarnedAboutAndFilledBlack) {
  TestConversion t;
  // 16 x 2, the file ends after the first byte of row 1: row 0 is written
  // whole, row 1 has its 8 pixels and 8 black fill bits, without a row break.
  EXPECT_EQ(Picture(t, "P4\n16 2\n\x80\x01\x80"s), Header(16, 2, 2, 77, 9) + "7ffe\n7f00");
  EXPECT_EQ(t.out.str(),
            "\nWARNING: ScanImage: end of input file found 24 < 32\n LinesInImage=1, TotalBytesRead=3");
}

TEST(PbmToRtf, NoBlackPixelGivesAnEmptyGroupAndAWarning) {
  TestConversion t;
  EXPECT_EQ(Picture(t, "P4\n8 2\n\x00\x00"s), "{");
  EXPECT_EQ(t.out.str(), "\nWARNING: image file " + TestPath("picture.pbm") +
                             " has no black pixel, the picture is left empty");
}

TEST(PbmToRtf, BrokenBitmapsEndTheRunWithAMessage) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  const std::string name = TestPath("picture.pbm");
  const Case cases[] = {
      {"", "input file is not a PNM file"},
      {"P", "only PBM one bit/pixel format accepted"},
      {"P6\n1 1\n255\nxyz", "only PBM one bit/pixel format accepted"},
      {"P4\n8 1", "End of input file found before image text"},
      {"P4\n", "No image size in image file " + name},
      {"P4\n-1 2\n", "Image size -1 x 2 out of range 0 to 32767"},
      {"P4\n32768 1\n", "Image size 32768 x 1 out of range 0 to 32767"},
      {"P4\n99999999999999999999 1\n", "Image size 2147483647 x 1 out of range 0 to 32767"},
  };
  for (const Case& c : cases) {
    TestConversion t;
    EXPECT_THROW(Picture(t, c.bytes), FatalExit) << c.bytes;
    EXPECT_EQ(t.out.str(), "\nquillet: ERROR: " + c.message + "\nProgram aborted\n") << c.bytes;
  }
}

TEST(PbmToRtf, AMissingFileEndsTheRun) {
  TestConversion t;
  OutputBuffer out;
  EXPECT_THROW(PbmToRtf(t.q, out, "/nonexistent/eqn-1.pbm", 0), FatalExit);
  EXPECT_EQ(t.out.str(), "\nquillet: ERROR: Error opening image file /nonexistent/eqn-1.pbm (No such file or directory)\n"
                         "Program aborted\n");
}

// The target=modern picture of `bytes`: the header up to the bytes, and the
// PNG that the hexadecimal lines after it hold, decoded.
struct PngPicture {
  std::string header;
  DecodedPng png;
  bool lines_ok = true;  // lines of at most 128 lowercase digits, the last one ended
};

PngPicture ModernPicture(TestConversion& t, const std::string& bytes, int depth = 0) {
  UseTarget(t.q, RtfTarget::kModern);
  const std::string rtf = Picture(t, bytes, depth);
  PngPicture picture;
  const std::string scale = "\\picscaley100\n";
  const size_t data = rtf.find(scale);
  if (data == std::string::npos) return picture;
  picture.header = rtf.substr(0, data + scale.size());
  std::string hex;
  size_t at = data + scale.size();
  while (at < rtf.size()) {
    const size_t end = rtf.find('\n', at);
    const std::string line = rtf.substr(at, end == std::string::npos ? std::string::npos : end - at);
    picture.lines_ok = picture.lines_ok && end != std::string::npos && line.size() <= 128 &&
                       line.find_first_not_of("0123456789abcdef") == std::string::npos;
    hex += line;
    at = end == std::string::npos ? rtf.size() : end + 1;
  }
  std::string file;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    file += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  picture.png = DecodePng(file);
  return picture;
}

std::string PngHeader(int w, int h, int gw, int gh) {
  char text[200];
  std::snprintf(text, sizeof text,
                "{\\pict\\pngblip\\picw%d\\pich%d\n\\picwgoal%d\\pichgoal%d\n"
                "\\picscalex100\\picscaley100\n",
                w, h, gw, gh);
  return text;
}

// The modern picture is the bitmap picture as a PNG: the same crop, size,
// goal size and lowering, white 1 and black 0 as in the bitmap's rows.
TEST(PbmToRtfModern, CropsToTheBlackPixelsAsAPng) {
  TestConversion t;
  const PngPicture p = ModernPicture(t, "P4\n8 2\n\x14\x00"s);
  EXPECT_EQ(p.header, PngHeader(3, 1, 14, 4));
  ASSERT_EQ(p.png.error, "");
  EXPECT_TRUE(p.lines_ok);
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"010"}));
  EXPECT_EQ(p.png.pixels_per_unit_x, 11811u);
}

TEST(PbmToRtfModern, APageCropsToItsFormula) {
  TestConversion t;
  const std::string raster = Raster(2550, 3300, [](int x, int y) {
    return (y >= 1000 && y <= 1039 && x >= 400 && x <= 549) && !(y == 1020 && x == 450);
  });
  const PngPicture p = ModernPicture(t, "P4\n2550 3300\n" + raster);
  EXPECT_EQ(p.header, PngHeader(150, 40, 722, 192));
  ASSERT_EQ(p.png.error, "");
  EXPECT_TRUE(p.lines_ok);
  std::vector<std::string> rows(40, std::string(150, '0'));
  rows[20][50] = '1';
  EXPECT_EQ(p.png.rows, rows);
}

TEST(PbmToRtfModern, LoweredByTheDepth) {
  TestConversion t;
  const PngPicture p = ModernPicture(t, "P4 rest of the line\n# made by a tool\n8 1\n\x80"s, 6);
  EXPECT_EQ(p.header, "{\\dn6" + PngHeader(1, 1, 4, 4).substr(1));
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"0"}));
}

TEST(PbmToRtfModern, FillBitsOfARasterRowAreNoPixels) {
  TestConversion t;
  const PngPicture p = ModernPicture(t, "P4\n10 2\n\x00\x3f\x80\x3f"s);
  EXPECT_EQ(p.header, PngHeader(1, 1, 4, 4));
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"0"}));
}

TEST(PbmToRtfModern, AShortRasterIsWarnedAboutAndFilledBlack) {
  TestConversion t;
  // Row 1 has its first 8 pixels; the 8 the file does not hold are black.
  const PngPicture p = ModernPicture(t, "P4\n16 2\n\x80\x01\x80"s);
  EXPECT_EQ(p.header, PngHeader(16, 2, 77, 9));
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"0111111111111110", "0111111100000000"}));
  EXPECT_EQ(t.out.str(),
            "\nWARNING: ScanImage: end of input file found 24 < 32\n LinesInImage=1, TotalBytesRead=3");
}

TEST(PbmToRtfModern, NoBlackPixelGivesAnEmptyGroupAsTheBitmapDoes) {
  TestConversion t;
  UseTarget(t.q, RtfTarget::kModern);
  EXPECT_EQ(Picture(t, "P4\n8 2\n\x00\x00"s), "{");
}

}  // namespace

// The box of the ink, read from both ends of each row: the first and last
// black pixel wherever they lie among the words of the row, fill bits after
// the last pixel never counted.
TEST(ScanPbm, TheBoxOfTheInkFromBothEndsOfEachRow) {
  struct Case {
    const char* name;
    int width;
    std::vector<std::pair<int, int>> black;  // (x, y)
    bool fill_bits_set;                      // the bits after the last pixel of every row are 1
    bool found;
    ImageBox box;                            // top, bottom, left, right
  };
  const Case cases[] = {
      {"first pixel only", 200, {{0, 2}}, false, true, {2, 2, 0, 0}},
      {"last pixel only, fill bits set", 203, {{202, 1}}, true, true, {1, 1, 202, 202}},
      {"either side of a word's edge", 200, {{63, 0}, {64, 3}}, false, true, {0, 3, 63, 64}},
      {"far apart in one row", 200, {{3, 1}, {190, 1}}, false, true, {1, 1, 3, 190}},
      {"widest and narrowest rows", 130, {{60, 0}, {61, 0}, {5, 2}, {129, 4}}, false, true, {0, 4, 5, 129}},
      {"ink in the fill bits only", 203, {}, true, false, {}},
      {"narrower than a word", 5, {{4, 0}, {1, 3}}, true, true, {0, 3, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConversion t;
    std::string raster = Raster(c.width, 5, [&](int x, int y) {
      for (const auto& b : c.black) {
        if (b.first == x && b.second == y) return true;
      }
      return false;
    });
    const size_t row_bytes = (c.width + 7) / 8;
    if (c.fill_bits_set && c.width % 8 != 0) {
      for (size_t at = row_bytes - 1; at < raster.size(); at += row_bytes) {
        raster[at] = static_cast<char>(raster[at] | (0xFF >> (c.width % 8)));
      }
    }
    ScannedPbm scanned;
    PreparePbm(t.q, WritePbm("scan.pbm", "P4\n" + std::to_string(c.width) + " 5\n" + raster), scanned.image);
    ScanPbm(t.q, scanned);
    EXPECT_EQ(scanned.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(scanned.box.ImageTop, c.box.ImageTop);
    EXPECT_EQ(scanned.box.ImageBottom, c.box.ImageBottom);
    EXPECT_EQ(scanned.box.ImageLeft, c.box.ImageLeft);
    EXPECT_EQ(scanned.box.ImageRight, c.box.ImageRight);
  }
}

// A batch page cut short may hold only part of its formula: ink on its first
// or last row says so.
TEST(ScanPbm, InkOnTheFirstOrLastRowReachesTheEdge) {
  struct Case {
    int first_row, last_row;  // of the ink, in a bitmap of 6 rows
    bool reaches;
  };
  for (const Case& c : {Case{0, 2, true}, Case{3, 5, true}, Case{1, 4, false}, Case{0, 5, true}}) {
    TestConversion t;
    const std::string raster = Raster(16, 6, [&](int x, int y) { return x == 7 && y >= c.first_row && y <= c.last_row; });
    ScannedPbm scanned;
    PreparePbm(t.q, WritePbm("edge.pbm", "P4\n16 6\n" + raster), scanned.image);
    ScanPbm(t.q, scanned);
    EXPECT_EQ(InkReachesTopOrBottom(scanned), c.reaches) << c.first_row << ".." << c.last_row;
  }
}
