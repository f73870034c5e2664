// Reading LaTeX inputs: NUL bytes dropped and counted, CR LF folded, and
// the size limit of each read.
#include "core/latex_input.h"

#include <sstream>
#include <string>

#include "scratch_dir.h"
#include "test_conversion.h"

namespace {

using LatexInputTest = ScratchDir;

TEST_F(LatexInputTest, NulBytesAreDroppedAndCounted) {
  // Runs of NUL bytes of every length up to 20, at every alignment, and NUL
  // bytes on both sides of a line end that becomes LF.
  std::string bytes = "a\r\n";
  std::string expected = "a\n";
  size_t nuls = 0;
  for (size_t run = 1; run <= 20; ++run) {
    bytes += std::string(run, '\0') + std::to_string(run);
    expected += std::to_string(run);
    nuls += run;
  }
  bytes += std::string("\r\0\n\0", 4);
  expected += "\n";
  nuls += 2;
  WriteFile("in.tex", bytes);
  std::string text;
  const LatexInput input = ReadLatexFile(PathOf("in.tex"), kInputSizeLimit, text, FileKinds::kAny);
  EXPECT_EQ(input.read.status, BoundedRead::kComplete);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(input.nul_bytes, nuls);
}

// The file arrives in pieces: NUL bytes that straddle two pieces are dropped
// as well, and text across the seam is kept whole.
TEST_F(LatexInputTest, LongInputReadInPiecesLosesNothing) {
  std::string bytes, expected;
  for (int i = 0; i < 200000; ++i) {
    bytes += std::to_string(i) + std::string(static_cast<size_t>(i % 5), '\0') + "\r\n";
    expected += std::to_string(i) + "\n";
  }
  WriteFile("in.tex", bytes);
  std::string text;
  const LatexInput input = ReadLatexFile(PathOf("in.tex"), kInputSizeLimit, text, FileKinds::kAny);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(input.nul_bytes, 400000u);
  std::istringstream in(bytes);
  std::string from_stream;
  EXPECT_EQ(ReadLatexStream(in, kInputSizeLimit, from_stream).nul_bytes, 400000u);
  EXPECT_EQ(from_stream, expected);
}

// The limit counts the bytes read, dropped ones too: an endless stream of
// NUL bytes ends at it, having cost no memory.
TEST_F(LatexInputTest, LimitCountsDroppedBytes) {
  std::string text;
  const LatexInput input = ReadLatexFile("/dev/zero", 5000000, text, FileKinds::kAny);
  EXPECT_EQ(input.read.status, BoundedRead::kTooLarge);
  EXPECT_EQ(text, "");
  WriteFile("in.tex", std::string(10, '\0') + "x");
  EXPECT_EQ(ReadLatexFile(PathOf("in.tex"), 10, text, FileKinds::kAny).read.status, BoundedRead::kTooLarge);
}

TEST(DroppedNulWarning, OneWarningNamesTheFileAndTheCount) {
  TestConversion run;
  WarnDroppedNuls(run.q, "in.tex", 0);
  WarnDroppedNuls(run.q, "in.tex", 3);
  EXPECT_EQ(run.out.str(), "\nWARNING: NUL bytes dropped from in.tex: 3");
}

}  // namespace
