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

namespace {

// Reading straight into the text: what a filter keeps of each piece.
struct Filtered {
  std::size_t seen = 0;  // bytes the filter was shown
  int pieces = 0;
  // Keeps the bytes that are not 'z', as the NUL filter of LaTeX inputs does.
  PieceFilter drop_z() {
    return [this](char* piece, std::size_t size) {
      seen += size;
      ++pieces;
      return static_cast<std::size_t>(std::remove(piece, piece + size, 'z') - piece);
    };
  }
};

// A regular file comes onto the end of what the text holds, in one piece;
// a file over the limit is refused with nothing read.
TEST_F(BoundedReadTest, FileIsReadOntoTheEndOfTheText) {
  const std::string bytes = "za\r\nbzz" + std::string(300000, 'c') + "z";
  WriteFile("page.tex", bytes);
  std::string text = "kept ";
  Filtered filter;
  const BoundedRead read = ReadFileInto(PathOf("page.tex"), bytes.size(), text, filter.drop_z());
  EXPECT_EQ(read.status, BoundedRead::kComplete);
  EXPECT_EQ(text, "kept a\r\nb" + std::string(300000, 'c'));
  EXPECT_EQ(filter.seen, bytes.size());
  EXPECT_EQ(filter.pieces, 1);
  EXPECT_TRUE(IsSameRegularFile(read.identity, IdentityOfPath(PathOf("page.tex"))));

  std::string refused = "kept";
  Filtered none;
  EXPECT_EQ(ReadFileInto(PathOf("page.tex"), bytes.size() - 1, refused, none.drop_z()).status,
            BoundedRead::kTooLarge);
  EXPECT_EQ(refused, "kept");
  EXPECT_EQ(none.seen, 0u);
}

// A device tells no size: it is read in pieces, every byte shown to the
// filter once, and the limit counts the bytes the filter dropped.
TEST_F(BoundedReadTest, DeviceIsReadInPiecesUpToTheLimit) {
  std::string text;
  std::size_t seen = 0;
  const BoundedRead read = ReadFileInto("/dev/zero", 3000000, text, [&seen](char*, std::size_t size) {
    seen += size;
    return std::size_t{0};
  });
  EXPECT_EQ(read.status, BoundedRead::kTooLarge);
  EXPECT_EQ(text, "");
  EXPECT_EQ(seen, 3000000u);
  // Without a filter every byte is kept, and no more than the limit.
  const BoundedRead kept = ReadFileInto("/dev/zero", 200000, text);
  EXPECT_EQ(kept.status, BoundedRead::kTooLarge);
  EXPECT_EQ(text, std::string(200000, '\0'));
}

TEST_F(BoundedReadTest, MissingFileAndDirectoryFailInto) {
  fs::create_directory(PathOf("sub"));
  std::string text = "as it was";
  BoundedRead read = ReadFileInto(PathOf("missing.tex"), 10, text);
  EXPECT_EQ(read.status, BoundedRead::kFailed);
  EXPECT_EQ(read.error, ENOENT);
  read = ReadFileInto(PathOf("sub"), 10, text);
  EXPECT_EQ(read.status, BoundedRead::kFailed);
  EXPECT_EQ(read.error, EISDIR);
  EXPECT_EQ(text, "as it was");
}

// A stream of no known size, longer than several pieces, exactly at the
// limit and one byte over it.
TEST(BoundedStreamRead, StreamIsReadIntoTheTextWhole) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += std::to_string(i) + (i % 3 == 0 ? "z" : "") + "\n";
  std::string expected = bytes;
  expected.erase(std::remove(expected.begin(), expected.end(), 'z'), expected.end());
  for (const std::size_t limit : {bytes.size(), bytes.size() - 1}) {
    std::istringstream in(bytes);
    std::string text;
    Filtered filter;
    const BoundedRead read = ReadStreamInto(in, limit, text, filter.drop_z());
    if (limit == bytes.size()) {
      EXPECT_EQ(read.status, BoundedRead::kComplete);
      EXPECT_EQ(text, expected);
      EXPECT_GT(filter.pieces, 2);
    } else {
      EXPECT_EQ(read.status, BoundedRead::kTooLarge);
    }
    EXPECT_EQ(filter.seen, limit);
  }
}

}  // namespace
