// The output buffer writes numbers and formatted words itself: each case is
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
  out.put_number(GetParam().value);
  EXPECT_EQ(Bytes(out), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PutNumberTest,
    ::testing::Values(NumberCase{"zero", 0, "0"}, NumberCase{"one", 1, "1"}, NumberCase{"nine", 9, "9"},
                      NumberCase{"ten", 10, "10"}, NumberCase{"minus_one", -1, "-1"},
                      NumberCase{"minus_ten", -10, "-10"}, NumberCase{"indent", 360, "360"},
                      NumberCase{"minus_567", -567, "-567"}, NumberCase{"round", 1000000, "1000000"},
                      NumberCase{"int_max", INT_MAX, "2147483647"},
                      NumberCase{"int_min", INT_MIN, "-2147483648"},
                      NumberCase{"llong_max", LLONG_MAX, "9223372036854775807"},
                      NumberCase{"llong_min", LLONG_MIN, "-9223372036854775808"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(PutFormat, WritesTheControlWordsOfAFontSwitch) {
  OutputBuffer out;
  out.putf("\\f%d\\b%d\\i%d\\scaps%d ", 12, 1, 0, -3);
  EXPECT_EQ(Bytes(out), "\\f12\\b1\\i0\\scaps-3 ");
}

TEST(PutFormat, WritesTextWithoutDirectivesAsItStands) {
  OutputBuffer out;
  out.putf("\\pard\\plain ");
  out.putf("%s", "");
  EXPECT_EQ(Bytes(out), "\\pard\\plain ");
}

TEST(PutFormat, WritesEveryDirectiveItHandlesItself) {
  OutputBuffer out;
  out.putf("[%d|%i|%ld|%li|%s|%c|%%]", INT_MIN, 42, LONG_MAX, -7L, "txt", 'q');
  EXPECT_EQ(Bytes(out), "[-2147483648|42|9223372036854775807|-7|txt|q|%]");
}

TEST(PutFormat, WritesANulCharacterAndNullTextAsTheCLibraryDoes) {
  OutputBuffer out;
  // Read through a volatile, so that the compiler does not see the null.
  const char* volatile none = nullptr;
  out.putf("a%cb", 0);
  out.putf("<%s>", none);
  EXPECT_EQ(Bytes(out), std::string("a\0b<(null)>", 11));
}

TEST(PutFormat, HandsWidthsAndOtherConversionsWithTheRestToTheCLibrary) {
  OutputBuffer out;
  out.putf("%d:%2x:%2x:%5.2f|%s|%d", 1, 0xe9, 5, 3.14159, "end", -4);
  EXPECT_EQ(Bytes(out), "1:e9: 5: 3.14|end|-4");
}

TEST(PutFormat, FormatsALongTailOfTheCLibraryInFull) {
  OutputBuffer out;
  const std::string word(300, 'w');
  out.putf("%3d%s", 7, word.c_str());
  EXPECT_EQ(Bytes(out), "  7" + word);
}

TEST(PutFormat, OverwritesFromTheWritePositionAfterASeek) {
  OutputBuffer out;
  out.put("abcdefgh");
  out.seek(2);
  out.putf("%d%2d", 12, 3);
  EXPECT_EQ(Bytes(out), "ab12 3gh");
  EXPECT_EQ(out.tell(), 6u);
}

}  // namespace
