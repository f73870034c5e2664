// Byte-wise reading of a raw PBM file with one byte of give-back, and the
// pieces of its header that inkblot reads.
#pragma once
#include <istream>

class PbmInput {
 public:
  explicit PbmInput(std::istream& in) : in_(in) {}
  // The next byte (0 to 255), or -1 at end of file or on a read error.
  int Get();
  // Gives one byte back; the next Get returns it.
  void Unget(int byte) { pushed_ = byte; }

 private:
  std::istream& in_;
  int pushed_ = -1;
};

// Reads a decimal integer the way "%d" does: white space is skipped, then an
// optional sign and digits.  Returns false, leaving `value` alone, when no
// digit follows.  Values beyond the int range are clamped to it.
bool ReadDecimal(PbmInput& pbm, int& value);

// Skips bytes up to and including the first `c`.  Returns false when the
// file ends first.
bool IgnoreTo(PbmInput& pbm, int c);
