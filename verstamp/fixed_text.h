// Fixed-length, blank-filled texts and the few operations the version line
// is built with.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct FixedText {
  std::string chars;  // always exactly the text's length, blank-filled
  bool cut = false;   // set when an append lost a non-blank character

  // `init` cut to `length` characters and filled with blanks.
  FixedText(std::size_t length, std::string_view init);
};

// The position of the last non-blank character (counted from 1), 0 when the
// text is all blanks.
std::size_t TrimmedLength(const FixedText& text);

// The text up to its trimmed length.
std::string Trimmed(const FixedText& text);

// Copies `b` into `a` right after a's last non-blank character; what does not
// fit is cut (and `a.cut` set if that loses anything but blanks).
void Append(FixedText& a, std::string_view b);

// Removes every blank; the other characters move to the front in order.
void Squeeze(FixedText& text);
