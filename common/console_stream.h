// A console stream that can carry no terminal control sequence.
//
// A program whose messages quote much outside text (names, labels, pieces of
// the input) cannot escape each quotation at its own place without missing
// one.  Wrapping the console in this buffer escapes every control byte on the
// way out, as EscapeControlBytes does, except the line feed: the program
// writes line feeds itself to begin its lines, so outside text that may hold
// one (a file name) still goes through EscapeControlBytes where it is quoted.
#pragma once
#include <cstddef>
#include <streambuf>

class ConsoleStreamBuf : public std::streambuf {
 public:
  // Writes into `target`, which must outlive this buffer.
  explicit ConsoleStreamBuf(std::streambuf* target) : target_(target) {}

  // Whether the console stands at the start of a line: nothing written yet,
  // or a line feed last.  A program that ends elsewhere ends its last line,
  // so that the shell's prompt does not run on after it.
  bool AtLineStart() const { return last_ == '\n'; }
  // Drops the line feed that would be the very first byte written.  The
  // messages of a program that begin with a line feed rely on a banner
  // before them; without one (a quiet run) they start the first line.
  void DropLeadingLineFeed() { drop_leading_line_feed_ = true; }
  // How many bytes the program has written so far, so that a line drawn on
  // the same terminal by other means can tell whether it still stands last.
  std::size_t BytesWritten() const { return bytes_written_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* target_;
  char last_ = '\n';  // the last byte written, a line feed before the first
  bool written_ = false;
  std::size_t bytes_written_ = 0;
  bool drop_leading_line_feed_ = false;
};
