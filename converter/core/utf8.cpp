#include "core/utf8.h"

#include <cstring>

#include "core/text.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte must lie in after a lead byte: it rules out
// overlong forms, surrogates and values above U+10FFFF.
void SecondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

// Characters of U+0080 to U+FFFF that the Windows Latin-1 code page holds
// at 0x80 to 0x9F; U+00A0 to U+00FF are at their own values.
struct CodePageRow {
  uint16_t code;
  unsigned char byte;
};
constexpr CodePageRow kWindows1252High[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
    {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
    {0x017E, 0x9E}, {0x0178, 0x9F},
};

int CodePageByte(uint32_t code) {
  if (code >= 0xA0 && code <= 0xFF) return static_cast<int>(code);
  for (const CodePageRow& row : kWindows1252High) {
    if (row.code == code) return row.byte;
  }
  return -1;
}

std::string UnicodeControl(uint32_t unit) {
  const int n = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
  return StrFormat("\\u%d?", n);
}

}  // namespace

uint32_t Windows1252Code(int byte) {
  if (byte >= 0xA0 && byte <= 0xFF) return static_cast<uint32_t>(byte);
  for (const CodePageRow& row : kWindows1252High) {
    if (row.byte == byte) return row.code;
  }
  return 0;
}

Utf8Char DecodeUtf8(std::string_view text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  size_t need;
  uint32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    code = lead & 0x07;
  } else {
    return {0, 1, false};  // a continuation byte alone, or a byte no character starts with
  }
  unsigned char low, high;
  SecondByteRange(lead, low, high);
  for (size_t i = 1; i <= need; ++i) {
    if (i >= text.size()) return {0, i, false};
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const bool fits = i == 1 ? (b >= low && b <= high) : IsContinuation(b);
    if (!fits) return {0, i, false};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, need + 1, true};
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  for (;;) {
    i = FirstEightBitByte(text, i);
    if (i == text.size()) return true;
    const Utf8Char c = DecodeUtf8(text.substr(i));
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

size_t FirstEightBitByte(std::string_view text, size_t from) {
  const char* const begin = text.data();
  const char* p = begin + from;
  const char* const end = begin + text.size();
  // Most text is ASCII: 32 bytes at a time, their high bits or'ed together
  // (memcpy, since the text need not be aligned), and byte by byte only in
  // the block that holds an 8-bit byte.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  while (end - p >= 32) {
    uint64_t w[4];
    std::memcpy(w, p, sizeof w);
    if (((w[0] | w[1] | w[2] | w[3]) & kHighBits) != 0) break;
    p += 32;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return static_cast<size_t>(p - begin);
}

bool HasEightBitBytes(std::string_view text) { return FirstEightBitByte(text, 0) != text.size(); }

std::string RtfOfCharacter(uint32_t code) {
  const int byte = CodePageByte(code);
  if (byte >= 0) return StrFormat("\\'%2x", byte);
  if (code <= 0xFFFF) return UnicodeControl(code);
  const uint32_t v = code - 0x10000;
  return UnicodeControl(0xD800 + (v >> 10)) + UnicodeControl(0xDC00 + (v & 0x3FF));
}

void PutRtfCharacter(OutputBuffer& out, uint32_t code, char fallback) {
  static const char kHex[] = "0123456789abcdef";
  const int byte = CodePageByte(code);
  if (byte >= 0) {
    out.put_pieces("\\'", kHex[byte >> 4], kHex[byte & 15]);
    return;
  }
  const auto unit = [&out, fallback](uint32_t u) {
    out.put_pieces("\\u", u > 0x7FFF ? static_cast<int>(u) - 0x10000 : static_cast<int>(u), fallback);
  };
  if (code <= 0xFFFF) {
    unit(code);
    return;
  }
  const uint32_t v = code - 0x10000;
  unit(0xD800 + (v >> 10));
  unit(0xDC00 + (v & 0x3FF));
}
