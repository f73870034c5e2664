// The pieces that -k and -C UTF-8 read with: UTF-8 characters and their RTF
// text, lengths as LaTeX reads them, and column specifications of the array
// package.  Each table holds the edges where a reading changes.
#include <gtest/gtest.h>

#include <string>

#include "core/dimensions.h"
#include "core/utf8.h"
#include "test_conversion.h"

namespace {

struct DecodeCase {
  const char* bytes;
  uint32_t code;
  size_t length;
  bool valid;
};

TEST(Utf8, DecodesCharactersAndTheLengthOfBrokenSequences) {
  const DecodeCase cases[] = {
      {"A", 'A', 1, true},
      {"\xC2\xA0", 0xA0, 2, true},
      {"\xDF\xBF", 0x7FF, 2, true},
      {"\xE0\xA0\x80", 0x800, 3, true},
      {"\xED\x9F\xBF", 0xD7FF, 3, true},
      {"\xEF\xBF\xBF", 0xFFFF, 3, true},
      {"\xF0\x90\x80\x80", 0x10000, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      // Overlong forms, surrogates and values past U+10FFFF break at their
      // second byte; the bytes after it start what follows.
      {"\xC0\xAF", 0, 1, false},
      {"\xC1\xBF", 0, 1, false},
      {"\xE0\x9F\xBF", 0, 1, false},
      {"\xED\xA0\x80", 0, 1, false},
      {"\xF0\x8F\xBF\xBF", 0, 1, false},
      {"\xF4\x90\x80\x80", 0, 1, false},
      {"\xF5\x80\x80\x80", 0, 1, false},
      {"\xFF", 0, 1, false},
      {"\x80", 0, 1, false},
      // A sequence cut short is as long as it went right.
      {"\xC3", 0, 1, false},
      {"\xE2\x82", 0, 2, false},
      {"\xE2\x82x", 0, 2, false},
      {"\xF0\x9F\x98", 0, 3, false},
      {"\xF0\x9F\x98\xC3", 0, 3, false},
  };
  for (const DecodeCase& c : cases) {
    const Utf8Char u = DecodeUtf8(c.bytes);
    EXPECT_EQ(u.valid, c.valid) << c.bytes;
    EXPECT_EQ(u.length, c.length) << c.bytes;
    if (c.valid) {
      EXPECT_EQ(u.code, c.code) << c.bytes;
    }
  }
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("Latin-1 \xE9t\xE9"));
  EXPECT_FALSE(IsValidUtf8("cut \xE2\x82"));
}

// The search for 8-bit bytes takes blocks of 32 bytes: one such byte at
// every place of a text three blocks long is found, from the start and from
// each place before it, and none after it.
TEST(Utf8, EightBitBytesAreFoundAtEveryPlace) {
  for (size_t at = 0; at < 100; ++at) {
    std::string text(100, 'a');
    text[at] = '\xE9';
    EXPECT_TRUE(HasEightBitBytes(text)) << at;
    EXPECT_EQ(FirstEightBitByte(text, 0), at);
    EXPECT_EQ(FirstEightBitByte(text, at / 2), at);
    EXPECT_EQ(FirstEightBitByte(text, at + 1), text.size());
    // Latin-1 after a long ASCII run is no UTF-8; a whole sequence there is.
    EXPECT_FALSE(IsValidUtf8(text)) << at;
    EXPECT_TRUE(IsValidUtf8(text.substr(0, at) + "\xC3\xA9" + text.substr(at + 1))) << at;
  }
  EXPECT_FALSE(HasEightBitBytes(std::string(100, '~')));
  EXPECT_FALSE(HasEightBitBytes(""));
}

TEST(Utf8, RtfTextOfCharacters) {
  const struct {
    uint32_t code;
    const char* rtf;
  } cases[] = {
      {0x80, "\\u128?"},         // a control character, not the euro sign of 0x80
      {0x9F, "\\u159?"},
      {0xA0, "\\'a0"},
      {0xFF, "\\'ff"},
      {0x100, "\\u256?"},
      {0x152, "\\'8c"},          // Windows Latin-1 holds it at 0x80 to 0x9F
      {0x178, "\\'9f"},
      {0x2122, "\\'99"},
      {0x20AC, "\\'80"},
      {0x7FFF, "\\u32767?"},
      {0x8000, "\\u-32768?"},    // signed 16 bits from here on
      {0xFFFF, "\\u-1?"},
      {0x10000, "\\u-10240?\\u-9216?"},
      {0x10FFFF, "\\u-9217?\\u-8193?"},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfOfCharacter(c.code), c.rtf) << std::hex << c.code;
}

struct LengthCase {
  const char* text;
  Length::How how;
  int twips;
  bool exact_form;
  const char* rest;  // what the reader leaves
};

TEST(ReadLength, ReadsAsLaTeXReads) {
  const LengthCase cases[] = {
      {"1cm x", Length::kMeasured, 569, true, " x"},
      {" 10pt", Length::kMeasured, 200, true, ""},
      {"=10pt", Length::kMeasured, 200, false, ""},
      {"10 pt", Length::kMeasured, 200, false, ""},
      {"10PT", Length::kMeasured, 200, false, ""},
      {"1truein", Length::kMeasured, 1445, false, ""},
      {"1,5cm", Length::kMeasured, 853, false, ""},
      {"-.5in", Length::kMeasured, -722, true, ""},
      {"- 1pt", Length::kMeasured, -20, false, ""},
      {"1em", Length::kMeasured, 200, false, ""},       // 10 pt: 200 twips to the em
      {"2ex", Length::kMeasured, 172, false, ""},
      {"18mu", Length::kMeasured, 200, false, ""},
      {"12", Length::kMeasured, 240, false, ""},        // no unit: points, as in TeX
      {"12 text", Length::kMeasured, 240, false, "text"},
      {"12\n\ntext", Length::kMeasured, 240, false, "\ntext"},  // the empty line stays
      {"\\textwidth", Length::kMeasured, 9060, false, ""},
      {"0.5\\linewidth}", Length::kMeasured, 4530, false, "}"},
      {"2\\baselineskip", Length::kMeasured, 480, false, ""},
      {"\\fill", Length::kUnmeasured, 0, false, ""},
      {"3\\unknownlength x", Length::kUnmeasured, 0, false, " x"},
      {"1cm plus 2pt minus 1fil x", Length::kMeasured, 569, false, " x"},
      {"1cm plus 1fill", Length::kMeasured, 569, false, ""},
      {"1cm pluses", Length::kMeasured, 569, false, "es"},   // a keyword is read as TeX reads it
      {"{x}", Length::kMissing, 0, false, "{x}"},
      {"", Length::kMissing, 0, false, ""},
  };
  for (const LengthCase& c : cases) {
    TestConversion t(c.text);
    t.q.cls.textwidth = 9060;
    const Length length = ReadLength(t.q);
    EXPECT_EQ(length.how, c.how) << c.text;
    if (c.how == Length::kMeasured) {
      EXPECT_EQ(length.twips, c.twips) << c.text;
      EXPECT_EQ(length.exact_form, c.exact_form) << c.text;
    }
    EXPECT_EQ(t.Rest(), c.rest) << c.text;
  }
}

}  // namespace
