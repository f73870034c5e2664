/*
 * Text is streamed through ConsoleStreamBuf into a string or a buffer that refuses it, and the
 * tests check the bytes that arrive and the stream's state.
 */
#include "console_stream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

TEST(ConsoleStreamBuf, EscapesControlBytesButLineFeedsAndTabs) {
  std::ostringstream target;
  ConsoleStreamBuf buffer(target.rdbuf());
  std::ostream console(&buffer);
  // The length 2 keeps the NUL, which would otherwise end the string.
  console << "\nWARNING: label \x1b[2J\tok" << '\r' << std::string("\0\x7f", 2) << 'x' << '\n';
  console.flush();
  EXPECT_EQ(target.str(), "\nWARNING: label \\x1b[2J\tok\\x0d\\x00\\x7fx\n");
  EXPECT_TRUE(console.good());
}

// A stream buffer that takes nothing, as a console on a full disk.
class FullStreamBuf : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(ConsoleStreamBuf, FailedWriteFailsTheStream) {
  FullStreamBuf full;
  ConsoleStreamBuf buffer(&full);
  std::ostream console(&buffer);
  // No flush follows, so the refusal has to reach the stream during this write.
  console << "text";
  EXPECT_TRUE(console.bad());
}

}  // namespace
