/*
 * Maps a plain letter or digit to its styled twin in Unicode, and writes code points as UTF-8. A
 * variant gives the starting points of its alphabet, and the character's distance from A, a, 0 or
 * their Greek counterparts is added to the matching start. Letters that Unicode keeps elsewhere
 * are looked up in a list of exceptions before that sum is made. A character the alphabet lacks
 * comes back unchanged, so a caller can pass any code without testing it first.
 */
#include "math/native/math_alphabets.h"

namespace {

// Where an alphabet starts in the mathematical alphanumeric block, for its
// capitals, small letters and digits (0: not in the alphabet).
struct Alphabet {
  // Each start relies on its letters following in the same order as in ASCII or the Greek block,
  // so that one addition finds them.
  uint32_t capitals;
  uint32_t smalls;
  uint32_t digits;
  uint32_t greek_capitals;
  uint32_t greek_smalls;
};

// The letters that Unicode had encoded before the block (ℝ, ℒ, ℎ ...):
// their places in the block are empty.
struct Hole {
  MathVariant variant;
  char letter;
  uint32_t code;
};

// clang-format off
constexpr Hole kHoles[] = {
  {MathVariant::kItalic, 'h', 0x210E},
  {MathVariant::kScript, 'B', 0x212C}, {MathVariant::kScript, 'E', 0x2130},
  {MathVariant::kScript, 'F', 0x2131}, {MathVariant::kScript, 'H', 0x210B},
  {MathVariant::kScript, 'I', 0x2110}, {MathVariant::kScript, 'L', 0x2112},
  {MathVariant::kScript, 'M', 0x2133}, {MathVariant::kScript, 'R', 0x211B},
  {MathVariant::kScript, 'e', 0x212F}, {MathVariant::kScript, 'g', 0x210A},
  {MathVariant::kScript, 'o', 0x2134},
  {MathVariant::kFraktur, 'C', 0x212D}, {MathVariant::kFraktur, 'H', 0x210C},
  {MathVariant::kFraktur, 'I', 0x2111}, {MathVariant::kFraktur, 'R', 0x211C},
  {MathVariant::kFraktur, 'Z', 0x2128},
  {MathVariant::kDoubleStruck, 'C', 0x2102}, {MathVariant::kDoubleStruck, 'H', 0x210D},
  {MathVariant::kDoubleStruck, 'N', 0x2115}, {MathVariant::kDoubleStruck, 'P', 0x2119},
  {MathVariant::kDoubleStruck, 'Q', 0x211A}, {MathVariant::kDoubleStruck, 'R', 0x211D},
  {MathVariant::kDoubleStruck, 'Z', 0x2124},
};
// clang-format on

Alphabet AlphabetOf(MathVariant variant) {
  switch (variant) {
    case MathVariant::kBold: return {0x1D400, 0x1D41A, 0x1D7CE, 0x1D6A8, 0x1D6C2};
    case MathVariant::kItalic: return {0x1D434, 0x1D44E, 0, 0x1D6E2, 0x1D6FC};
    // Unicode has no bold italic digits, so this row borrows the bold ones at 0x1D7CE.
    case MathVariant::kBoldItalic: return {0x1D468, 0x1D482, 0x1D7CE, 0x1D71C, 0x1D736};
    case MathVariant::kScript: return {0x1D49C, 0x1D4B6, 0, 0, 0};
    case MathVariant::kFraktur: return {0x1D504, 0x1D51E, 0, 0, 0};
    case MathVariant::kDoubleStruck: return {0x1D538, 0x1D552, 0x1D7D8, 0, 0};
    case MathVariant::kSansSerif: return {0x1D5A0, 0x1D5BA, 0x1D7E2, 0, 0};
    case MathVariant::kMonospace: return {0x1D670, 0x1D68A, 0x1D7F6, 0, 0};
    // All zeros tells InMathAlphabet that the variant has no alphabet here.
    default: return {0, 0, 0, 0, 0};
  }
}

}  // namespace

uint32_t InMathAlphabet(uint32_t code, MathVariant variant) {
  const Alphabet alphabet = AlphabetOf(variant);
  if (alphabet.capitals == 0) return code;  // the normal and upright letters are themselves
  // This has to come before the sums below. An italic h would otherwise give 0x1D44E + 7 =
  // 0x1D455, an unassigned place, instead of 0x210E.
  for (const Hole& hole : kHoles) {
    if (hole.variant == variant && static_cast<uint32_t>(hole.letter) == code) return hole.code;
  }
  if (code >= 'A' && code <= 'Z' && alphabet.capitals != 0) return alphabet.capitals + (code - 'A');
  if (code >= 'a' && code <= 'z' && alphabet.smalls != 0) return alphabet.smalls + (code - 'a');
  // Italic, script and Fraktur have no digits, so a 2 under them stays a plain 2.
  if (code >= '0' && code <= '9' && alphabet.digits != 0) return alphabet.digits + (code - '0');
  // Greek capitals Α..Ω (the empty place after Ρ is ϴ's in the block, too)
  // and small letters α..ω.
  if (code >= 0x391 && code <= 0x3A9 && code != 0x3A2 && alphabet.greek_capitals != 0) {
    // For example, a bold Ω is 0x1D6A8 + (0x3A9 - 0x391) = 0x1D6C0.
    return alphabet.greek_capitals + (code - 0x391);
  }
  if (code >= 0x3B1 && code <= 0x3C9 && alphabet.greek_smalls != 0) return alphabet.greek_smalls + (code - 0x3B1);
  return code;
}

// The size of the code decides between one and four bytes: the first byte tells the length, and
// each later one carries six bits.
void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // The styled letters at 0x1D400 and above take this branch: 0x1D400 becomes F0 9D 90 80.
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}
