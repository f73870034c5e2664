// A document whose RTF runs to megabytes: the RTF reaches the file whole, in
// order, though it is written a megabyte at a time and its buffer grows past
// the room made for it at the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/files.h"
#include "core/late_output.h"
#include "run.h"
#include "test_conversion.h"

#ifndef QUILLET_TEST_CONFIG_DIR
#error "QUILLET_TEST_CONFIG_DIR must name the test configuration directory"
#endif

namespace {

class LargeOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quillet-large.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string copy = "cp -r " QUILLET_TEST_CONFIG_DIR "/. " + dir_ + "/";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir("/"), 0);
    EXPECT_EQ(std::system(("rm -rf " + dir_).c_str()), 0);
  }

  // Converts `body` inside a document and returns the RTF file's bytes.
  std::string Convert(const std::string& body) {
    std::istringstream in("\\begin{document}\n" + body + "\\end{document}\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunQuillet({"quillet", "-o", "out.rtf"}, in, out, err), 0) << out.str().substr(0, 400);
    std::ifstream file("out.rtf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // True when `rtf` holds `piece` `count` times in a row and little else.
  static void ExpectRepeated(const std::string& rtf, const std::string& piece, size_t count) {
    const size_t start = rtf.find(piece);
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, 100u);
    ASSERT_GE(rtf.size(), start + piece.size() * count);
    for (size_t i = 0; i < count; ++i) {
      if (rtf.compare(start + i * piece.size(), piece.size(), piece) != 0) {
        FAIL() << "copy " << i << " of " << count << " differs";
      }
    }
    EXPECT_LT(rtf.size() - (start + piece.size() * count), 100u);
  }

  std::string dir_;
};

// Each line of words ends in a line end, which is written as a blank.
TEST_F(LargeOutput, WordsOfSeveralMegabytesReachTheFileWhole) {
  const std::string line = "alpha beta gamma delta\n";
  const size_t count = 200000;  // about 4.6 MB
  std::string body;
  body.reserve(line.size() * count);
  for (size_t i = 0; i < count; ++i) body += line;
  ExpectRepeated(Convert(body), "alpha beta gamma delta ", count);
}

// Two hyphens give an en dash of eight bytes: the RTF is three times the
// LaTeX, beyond the room made at the start (one and a half times), so the
// buffer grows on the way.
TEST_F(LargeOutput, AnRtfBeyondTheFirstRoomGrowsAndKeepsEveryByte) {
  const size_t count = 600000;  // 1.8 MB of LaTeX, 5.4 MB of RTF
  std::string body;
  body.reserve(3 * count);
  for (size_t i = 0; i < count; ++i) body += "--a";
  ExpectRepeated(Convert(body), "\\endash a", count);
}

void FillKey(Conversion&, size_t key, std::string& out) { out = "<" + std::to_string(key) + ">"; }

// Hundreds of thousands of small pieces between slots, and a piece of
// megabytes among them: the file holds every byte and every slot's text in
// its place, in order.
TEST_F(LargeOutput, SmallPiecesBetweenSlotsAndLargeOnesReachTheFileInOrder) {
  TestConversion f;
  const std::string path = dir_ + "/slots.rtf";
  ASSERT_EQ(PrepareRtf(f.q, path), 1);
  std::string expected;
  for (size_t key = 0; key < 200000; ++key) {
    f.q.fRtf.put("text ");
    expected += "text ";
    ReserveLateText(f.q, FillKey, key);
    expected += "<" + std::to_string(key) + ">";
    if (key == 100000) {
      const std::string large(3 << 20, 'L');
      f.q.fRtf.put(large);
      expected += large;
    }
  }
  ASSERT_EQ(CloseRtf(f.q), 1);
  expected += "}\n";
  std::ifstream file(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

}  // namespace
