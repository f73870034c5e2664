#include "inkblot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RunInkblotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "inkblot-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  std::string ReadFile(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunInkblot(args, out_, err_);
  }

  fs::path dir_;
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
  EXPECT_EQ(out_.str(), "/opt/bin/inkblot:\n inkblot, 0.1\nUsage: /opt/bin/inkblot [-o outfile] inputfile");
  EXPECT_EQ(err_.str(), "/opt/bin/inkblot: invalid option -- 'q'\n");
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(out_.str(), "inkblot:\n inkblot, 0.1\nUsage: inkblot [-o outfile] inputfile");
}

// The program name and a bad option letter come from the command line: their
// control bytes reach neither console stream raw.
TEST_F(RunInkblotTest, ControlBytesFromTheCommandLineAreEscaped) {
  EXPECT_EQ(Run({"ink\x1b[2Jblot", "-\x01"}), 1);
  EXPECT_EQ(out_.str(), "ink\\x1b[2Jblot:\n inkblot, 0.1\nUsage: ink\\x1b[2Jblot [-o outfile] inputfile");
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

}  // namespace
