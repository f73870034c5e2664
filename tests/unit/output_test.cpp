// The output buffer writes numbers and control words itself: each case is
// what printf would write, worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/output.h"

namespace {

std::string Bytes(const OutputBuffer& out) { return std::string(out.bytes()); }

struct NumberCase {
  const char* name;
  long long value;
  const char* written;
};

class PutNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PutNumberTest, WritesTheDecimalDigits) {
  OutputBuffer out;
  out.put('<');
  out.put_number(GetParam().value);
  out.put('>');
  EXPECT_EQ(Bytes(out), std::string("<") + GetParam().written + ">");
}

INSTANTIATE_TEST_SUITE_P(
    Values, PutNumberTest,
    ::testing::Values(NumberCase{"zero", 0, "0"}, NumberCase{"one", 1, "1"}, NumberCase{"nine", 9, "9"},
                      NumberCase{"ten", 10, "10"}, NumberCase{"ninety_nine", 99, "99"},
                      NumberCase{"hundred", 100, "100"}, NumberCase{"minus_one", -1, "-1"},
                      NumberCase{"minus_nine", -9, "-9"}, NumberCase{"minus_ten", -10, "-10"},
                      NumberCase{"indent", 360, "360"}, NumberCase{"minus_567", -567, "-567"},
                      NumberCase{"round", 1000000, "1000000"}, NumberCase{"nines", 999999999, "999999999"},
                      NumberCase{"int_max", INT_MAX, "2147483647"},
                      NumberCase{"int_min", INT_MIN, "-2147483648"},
                      NumberCase{"ten_to_the_18", 1000000000000000000LL, "1000000000000000000"},
                      NumberCase{"llong_max", LLONG_MAX, "9223372036854775807"},
                      NumberCase{"llong_min", LLONG_MIN, "-9223372036854775808"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(PutPieces, WritesTheControlWordsOfAFontSwitch) {
  OutputBuffer out;
  out.put_pieces("\\f", 12, "\\b", 1, "\\i", 0, "\\scaps", -3, " ");
  EXPECT_EQ(Bytes(out), "\\f12\\b1\\i0\\scaps-3 ");
}

TEST(PutPieces, WritesACharAsItsByteAndOtherIntegersInDecimal) {
  OutputBuffer out;
  const char letter = 'c';
  const long big = LONG_MIN;
  const short small = -5;
  const unsigned count = 4000000000u;
  out.put_pieces("\\q", letter, "|", big, "|", small, "|", count, "|", '\0', "|", std::string("txt"));
  EXPECT_EQ(Bytes(out), std::string("\\qc|-9223372036854775808|-5|4000000000|\0|txt", 44));
}

TEST(PutPieces, WritesTextsOfAnyLength) {
  OutputBuffer out;
  const std::string word(40, 'w');
  const char* none = "";
  out.put_pieces(word.c_str(), none, 7, word);
  EXPECT_EQ(Bytes(out), word + "7" + word);
}

TEST(PutPieces, OverwritesFromTheWritePositionAfterASeek) {
  OutputBuffer out;
  out.put("abcdefgh");
  out.seek(2);
  out.put_pieces(12, "x", -3);
  EXPECT_EQ(Bytes(out), "ab12x-3h");
  EXPECT_EQ(out.tell(), 7u);
  out.truncate();
  out.put_number(45);
  EXPECT_EQ(Bytes(out), "ab12x-345");
}

// Numbers written across the buffer's growth keep every byte before them.
TEST(PutPieces, KeepsEveryByteWhileTheBufferGrows) {
  OutputBuffer out;
  std::string expected;
  for (int i = -5000; i < 5000; ++i) {
    out.put_pieces("\\fs", i, " ");
    expected += "\\fs" + std::to_string(i) + " ";
  }
  EXPECT_EQ(Bytes(out), expected);
}

// Texts of every length up to past the copies of fixed size, written at the
// end, over the middle after a seek back, and from near the end out beyond
// it: every byte lands where a plain copy puts it, and none beside it
// changes.
TEST(Put, TextsOfEveryLengthLandWhole) {
  std::string source;
  for (int i = 0; i < 40; ++i) source += static_cast<char>('A' + i);
  for (size_t n = 0; n <= 40; ++n) {
    OutputBuffer out;
    std::string expected;
    // What the buffer should hold after writing `bytes` at `at`.
    auto write = [&](size_t at, const std::string& bytes) {
      out.seek(at);
      out.put(bytes.data(), bytes.size());
      if (at + bytes.size() > expected.size()) expected.resize(at + bytes.size());
      expected.replace(at, bytes.size(), bytes);
      EXPECT_EQ(Bytes(out), expected) << n << " at " << at;
      EXPECT_EQ(out.tell(), at + bytes.size());
    };
    write(0, "<");
    write(1, source.substr(0, n));
    write(1 + n, ">" + std::string(50, '.'));
    write(3, source.substr(1, n));
    write(expected.size() - 2, source.substr(0, n));
  }
}

}  // namespace
