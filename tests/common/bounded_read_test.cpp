#include "bounded_read.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>

#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using BoundedReadTest = ScratchDir;

// Collects what a read hands over.
struct Collected {
  std::string bytes;
  int pieces = 0;
  PieceSink sink() {
    return [this](const char* data, std::size_t size) {
      bytes.append(data, size);
      ++pieces;
    };
  }
};

TEST_F(BoundedReadTest, FileUpToTheLimitIsReadWhole) {
  WriteFile("page.tex", "0123456789");
  Collected got;
  const BoundedRead read = ReadFileBounded(PathOf("page.tex"), 10, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kComplete);
  EXPECT_EQ(got.bytes, "0123456789");
  EXPECT_TRUE(IsSameRegularFile(read.identity, IdentityOfPath(PathOf("page.tex"))));
}

// A regular file tells its size: one byte too many and none of it is read.
TEST_F(BoundedReadTest, FileOverTheLimitIsRefusedUnread) {
  WriteFile("page.tex", "0123456789x");
  Collected got;
  const BoundedRead read = ReadFileBounded(PathOf("page.tex"), 10, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kTooLarge);
  EXPECT_EQ(got.pieces, 0);
  EXPECT_TRUE(read.identity.has_value());
}

// A device never ends and tells no size: the read stops once the limit is
// passed, having handed over no more than the limit.
TEST_F(BoundedReadTest, EndlessDeviceStopsAtTheLimit) {
  Collected got;
  const BoundedRead read = ReadFileBounded("/dev/zero", 3000000, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kTooLarge);
  EXPECT_EQ(got.bytes, std::string(3000000, '\0'));
}

TEST_F(BoundedReadTest, MissingFileAndDirectoryFail) {
  fs::create_directory(PathOf("sub"));
  Collected got;
  BoundedRead read = ReadFileBounded(PathOf("missing.tex"), 10, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kFailed);
  EXPECT_EQ(read.error, ENOENT);
  read = ReadFileBounded(PathOf("sub"), 10, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kFailed);
  EXPECT_EQ(read.error, EISDIR);
  EXPECT_EQ(got.pieces, 0);
}

// Where only a regular file may be read, a FIFO (with no writer: an open
// that waited would never return) and a device are refused unread, and a
// regular file reads as before.
TEST_F(BoundedReadTest, RegularOnlyRefusesAFifoAndADeviceWithoutWaiting) {
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  WriteFile("page.tex", "abc");
  for (const std::string& path : {PathOf("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
    Collected got;
    const BoundedRead read = ReadFileBounded(path, 10, got.sink(), nullptr, FileKinds::kRegularOnly);
    EXPECT_EQ(read.status, BoundedRead::kNotRegular) << path;
    EXPECT_EQ(got.pieces, 0) << path;
  }
  Collected got;
  EXPECT_EQ(ReadFileBounded(PathOf("page.tex"), 10, got.sink(), nullptr, FileKinds::kRegularOnly).status,
            BoundedRead::kComplete);
  EXPECT_EQ(got.bytes, "abc");
}

TEST_F(BoundedReadTest, SizeHintTellsTheSizeOfARegularFile) {
  WriteFile("page.tex", "abc");
  std::size_t hinted = 0;
  Collected got;
  ReadFileBounded(PathOf("page.tex"), 10, got.sink(), [&hinted](std::size_t size) { hinted = size; });
  EXPECT_EQ(hinted, 3u);
}

// A stream that yields the letter x for ever, as a pipe from "yes" would.
class EndlessStreamBuf : public std::streambuf {
 protected:
  int_type underflow() override {
    static char block[4096];
    std::fill(std::begin(block), std::end(block), 'x');
    setg(block, block, block + sizeof block);
    return 'x';
  }
};

TEST(BoundedStreamRead, EndlessStreamStopsAtTheLimit) {
  EndlessStreamBuf endless;
  std::istream in(&endless);
  Collected got;
  const BoundedRead read = ReadStreamBounded(in, 1000000, got.sink());
  EXPECT_EQ(read.status, BoundedRead::kTooLarge);
  EXPECT_EQ(got.bytes.size(), 1000000u);
}

TEST(BoundedStreamRead, StreamUpToTheLimitIsReadWhole) {
  const std::string text(700000, 'y');
  for (const std::size_t limit : {text.size(), text.size() - 1}) {
    std::istringstream in(text);
    Collected got;
    const BoundedRead read = ReadStreamBounded(in, limit, got.sink());
    EXPECT_EQ(read.status, limit == text.size() ? BoundedRead::kComplete : BoundedRead::kTooLarge);
    EXPECT_EQ(got.bytes, text.substr(0, limit));
  }
}

}  // namespace
