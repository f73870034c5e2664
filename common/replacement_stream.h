// An output stream that writes into a ReplacementFile, for programs that
// produce their output piece by piece.
#pragma once
#include <streambuf>
#include <vector>

#include "replace_file.h"

// Collects what the stream writes and passes it to the file in large pieces.
// A failed write of the file sets the stream's badbit; the file remembers why
// and its Commit fails.  Flush the stream before committing the file.
class ReplacementStreamBuf : public std::streambuf {
 public:
  explicit ReplacementStreamBuf(ReplacementFile& file);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  ReplacementFile& file_;
  std::vector<char> buffer_;
};
