#include "pbm_input.h"

#include <climits>

int PbmInput::Get() {
  if (pushed_ >= 0) {
    const int byte = pushed_;
    pushed_ = -1;
    return byte;
  }
  const auto c = in_.rdbuf()->sbumpc();
  if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) return -1;
  return static_cast<int>(c);  // already 0 to 255: sbumpc returns the unsigned byte
}

namespace {

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadDecimal(PbmInput& pbm, int& value) {
  int c = pbm.Get();
  while (IsSpace(c)) c = pbm.Get();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = pbm.Get();
  }
  if (!IsDigit(c)) {
    if (c >= 0) pbm.Unget(c);
    return false;
  }
  // Accumulate with saturation so that a hostile run of digits cannot
  // overflow; anything past the int range is clamped to it.
  long long magnitude = 0;
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  for (; IsDigit(c); c = pbm.Get()) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) magnitude = limit;
  }
  if (c >= 0) pbm.Unget(c);
  const long long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT_MAX) {
    value = INT_MAX;
  } else if (signed_value < INT_MIN) {
    value = INT_MIN;
  } else {
    value = static_cast<int>(signed_value);
  }
  return true;
}

bool IgnoreTo(PbmInput& pbm, int c) {
  for (int byte = pbm.Get(); byte >= 0; byte = pbm.Get()) {
    if (byte == c) return true;
  }
  return false;
}
