// A console stream that can carry no terminal control sequence.
//
// A program whose messages quote much outside text (names, labels, pieces of
// the input) cannot escape each quotation at its own place without missing
// one.  Wrapping the console in this buffer escapes every control byte on the
// way out, as EscapeControlBytes does, except the line feed: the program
// writes line feeds itself to begin its lines, so outside text that may hold
// one (a file name) still goes through EscapeControlBytes where it is quoted.
#pragma once
#include <streambuf>

class ConsoleStreamBuf : public std::streambuf {
 public:
  // Writes into `target`, which must outlive this buffer.
  explicit ConsoleStreamBuf(std::streambuf* target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* target_;
};
