#include "inkblot.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "png_decoder.h"
#include "scratch_dir.h"

namespace {

// Whole runs in-process, on files in a scratch directory of the test's own.
class RunInkblotTest : public ScratchDir {
 protected:
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunInkblot(args, out_, err_);
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

const char kHeader8x2[] =
    "{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2"
    "\n\\picwgoal38\\pichgoal9\n\\picscalex100\\picscaley100\n";

// A run leaves nothing behind for the next one: -i in the first run does not
// reach the second.
TEST_F(RunInkblotTest, RunsAreIndependent) {
  WriteFile("a.pbm", std::string("P4\n8 2\n\x14\x00", 9));
  EXPECT_EQ(Run({"inkblot", "-i", "-o", PathOf("a.rtf"), PathOf("a.pbm")}), 0);
  EXPECT_EQ(ReadFile("a.rtf"), std::string(kHeader8x2) + "eb00\nff00\n}\n");
  EXPECT_EQ(Run({"inkblot", "-o", PathOf("b.rtf"), PathOf("a.pbm")}), 0);
  EXPECT_EQ(ReadFile("b.rtf"), std::string(kHeader8x2) + "1400\n0000\n}\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(RunInkblotTest, ProgramNameComesFromTheFirstArgument) {
  EXPECT_EQ(Run({"/opt/bin/inkblot", "-q"}), 1);
  EXPECT_EQ(out_.str(), "/opt/bin/inkblot:\n inkblot, 0.1\nUsage: /opt/bin/inkblot [-o outfile] inputfile\n");
  EXPECT_EQ(err_.str(), "/opt/bin/inkblot: invalid option -- 'q'\n");
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(out_.str(), "inkblot:\n inkblot, 0.1\nUsage: inkblot [-o outfile] inputfile\n");
}

// The program name and a bad option letter come from the command line: their
// control bytes reach neither console stream raw.
TEST_F(RunInkblotTest, ControlBytesFromTheCommandLineAreEscaped) {
  EXPECT_EQ(Run({"ink\x1b[2Jblot", "-\x01"}), 1);
  EXPECT_EQ(out_.str(), "ink\\x1b[2Jblot:\n inkblot, 0.1\nUsage: ink\\x1b[2Jblot [-o outfile] inputfile\n");
  EXPECT_EQ(err_.str(), "ink\\x1b[2Jblot: invalid option -- '\\x01'\n");
}

// A large declared picture whose raster is missing: the fill is written in
// full, one unbroken run of zeros, and the run ends.  The goal width shows
// the single-precision quotient: 4000 / 300 is 13.333333015 as a float, and
// 19271.99 twips truncate to 19271 (a double quotient would give 19272).
TEST_F(RunInkblotTest, LargeDeclaredPictureWithoutRasterIsFilled) {
  WriteFile("big.pbm", "P4\n4000 3000\n");
  EXPECT_EQ(Run({"inkblot", "-o", PathOf("big.rtf"), PathOf("big.pbm")}), 0);
  const std::string header =
      "{\\pict\\wbitmap0\\picw4000\\pich3000\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes500"
      "\n\\picwgoal19271\\pichgoal14454\n\\picscalex100\\picscaley100\n";
  const std::string rtf = ReadFile("big.rtf");
  ASSERT_EQ(rtf.size(), header.size() + 3000 * 1000 + 2);
  EXPECT_EQ(rtf.substr(0, header.size()), header);
  EXPECT_EQ(rtf.find_first_not_of('0', header.size()), rtf.size() - 2);
  EXPECT_EQ(rtf.substr(rtf.size() - 2), "}\n");
  EXPECT_NE(out_.str().find("\nWARNING: End of input file found\n"
                            " Number of significant bits written 0\n"
                            " Number of total bits written 12000000\n"
                            " Number of total bits expected 12000000"),
            std::string::npos);
}

// The -p png picture: its header, and the PNG its hexadecimal lines hold.
struct InkblotPng {
  std::string header;
  DecodedPng png;
  std::string end;  // what follows the last hexadecimal line
};

InkblotPng ReadPng(const std::string& rtf) {
  InkblotPng p;
  const std::string scale = "\\picscaley100\n";
  const size_t data = rtf.find(scale);
  if (data == std::string::npos) return p;
  p.header = rtf.substr(0, data + scale.size());
  size_t at = data + scale.size();
  std::string file;
  while (at + 1 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[at]))) {
    file += static_cast<char>(std::stoi(rtf.substr(at, 2), nullptr, 16));
    at += 2;
    if (rtf[at] == '\n') ++at;
  }
  p.end = rtf.substr(at);
  p.png = DecodePng(file);
  return p;
}

// -p png writes the bitmap's picture as a PNG: the same size, goal size and
// bits, 1 white and 0 black, inverted by -i; the whole image, uncropped.
TEST_F(RunInkblotTest, PngPictureHoldsTheBitmapsBits) {
  // Black at columns 3 and 5 of row 0; row 1 white; a third row whose
  // padding bits are set.
  WriteFile("a.pbm", std::string("P4\n10 3\n\x14\x00\x00\x00\x80\x3f", 14));
  const std::string header =
      "{\\pict\\pngblip\\picw10\\pich3\n\\picwgoal48\\pichgoal14\n\\picscalex100\\picscaley100\n";
  EXPECT_EQ(Run({"inkblot", "-p", "png", "-o", PathOf("a.rtf"), PathOf("a.pbm")}), 0);
  EXPECT_EQ(out_.str().find("WARNING"), std::string::npos);
  InkblotPng p = ReadPng(ReadFile("a.rtf"));
  EXPECT_EQ(p.header, header);
  ASSERT_EQ(p.png.error, "");
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"0001010000", "0000000000", "1000000000"}));
  EXPECT_EQ(p.end, "}\n");
  EXPECT_EQ(Run({"inkblot", "-ip", "png", "-o", PathOf("b.rtf"), PathOf("a.pbm")}), 0);
  p = ReadPng(ReadFile("b.rtf"));
  EXPECT_EQ(p.header, header);
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"1110101111", "1111111111", "0111111111"}));
  EXPECT_EQ(err_.str(), "");
}

// A raster that ends early: the missing bits are 0, black, as in the bitmap.
TEST_F(RunInkblotTest, PngPictureOfAShortRasterIsFilledWithZeros) {
  WriteFile("a.pbm", std::string("P4\n16 2\n\xff\x00\x0f", 11));
  EXPECT_EQ(Run({"inkblot", "-i", "-p", "png", "-o", PathOf("a.rtf"), PathOf("a.pbm")}), 0);
  const InkblotPng p = ReadPng(ReadFile("a.rtf"));
  ASSERT_EQ(p.png.error, "");
  EXPECT_EQ(p.png.rows, (std::vector<std::string>{"0000000011111111", "1111000000000000"}));
  EXPECT_NE(out_.str().find("WARNING: End of input file found"), std::string::npos);
}

TEST_F(RunInkblotTest, PngPictureOfAPageIsSmall) {
  std::string raster(319 * 3300, '\0');
  raster[1000 * 319 + 50] = '\x80';
  WriteFile("a.pbm", "P4\n2550 3300\n" + raster);
  EXPECT_EQ(Run({"inkblot", "-p", "png", "-o", PathOf("a.rtf"), PathOf("a.pbm")}), 0);
  const std::string rtf = ReadFile("a.rtf");
  EXPECT_LT(rtf.size(), 20000u);
  const InkblotPng p = ReadPng(rtf);
  ASSERT_EQ(p.png.error, "");
  ASSERT_EQ(p.png.rows.size(), 3300u);
  std::string marked(2550, '0');
  marked[400] = '1';
  EXPECT_EQ(p.png.rows[1000], marked);
  EXPECT_EQ(p.png.rows[999], std::string(2550, '0'));
}

}  // namespace
