// Conversion of TeX dimensions to twips and reading them from the input.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "../../converter/core/dimensions.h"
#include "../../converter/core/fatal.h"

namespace {

struct Fixture {
  std::ostringstream out, err;
  CoreState q{out, err};
  Fixture() { q.progname = "quillet"; }
  explicit Fixture(const std::string& input) : Fixture() { q.fTex = InputSource(input); }
};

int Twips(float size, const char* unit) {
  Fixture f;
  return DimenToTwips(f.q, size, unit);
}

TEST(DimenToTwips, KnownUnitsTruncate) {
  EXPECT_EQ(Twips(1, "in"), 1445);
  EXPECT_EQ(Twips(1, "cm"), 569);
  EXPECT_EQ(Twips(10, "pt"), 200);
  EXPECT_EQ(Twips(1, "pc"), 240);
  EXPECT_EQ(Twips(1, "dd"), 21);
  EXPECT_EQ(Twips(1, "cc"), 256);
  EXPECT_EQ(Twips(65536, "sp"), 20);
  EXPECT_EQ(Twips(72, "bp"), 1445);
  EXPECT_EQ(Twips(1, "mm"), 56);
  EXPECT_EQ(Twips(0.5f, "in"), 722);
}

TEST(DimenToTwips, NegativeTruncatesTowardsZero) {
  EXPECT_EQ(Twips(-1, "cm"), -569);
  EXPECT_EQ(Twips(-0.5f, "in"), -722);
}

TEST(DimenToTwips, DefaultPageSizes) {
  EXPECT_EQ(Twips(210, "mm"), 11950);
  EXPECT_EQ(Twips(297, "mm"), 16900);
  EXPECT_EQ(Twips(15, "cm"), 8535);
  EXPECT_EQ(Twips(20, "cm"), 11381);
}

TEST(DimenToTwips, HugeValuesAreHeldAtTheEndsOfInt) {
  EXPECT_EQ(Twips(1e30f, "in"), INT_MAX);
  EXPECT_EQ(Twips(-1e30f, "in"), INT_MIN);
}

TEST(DimenToTwips, UnknownUnitEndsTheRun) {
  for (const char* unit : {"em", "ex", "PT", "", "p", "ptx"}) {
    Fixture f;
    f.q.linenumber = 7;
    try {
      DimenToTwips(f.q, 1, unit);
      ADD_FAILURE() << "no error for unit '" << unit << "'";
    } catch (const FatalExit& e) {
      EXPECT_EQ(e.status, 255);
      EXPECT_EQ(f.out.str(), std::string("\nquillet: ERROR: Illegal dimension unit ") + unit +
                                 " at line 7\nProgram aborted\n");
    }
  }
}

TEST(DimenToTwips, TracesUnderDebug) {
  Fixture f;
  f.q.Debug = 1;
  EXPECT_EQ(DimenToTwips(f.q, 1, "cm"), 569);
  EXPECT_EQ(f.out.str(), "\n>DimenToTwips 1.000000, cm\n<DimenToTwips 569");
}

TEST(ReadDimension, NumberThenTwoCharacters) {
  Fixture f("  15cm rest");
  float size = 0;
  std::string unit;
  ASSERT_TRUE(ReadDimension(f.q, size, unit));
  EXPECT_FLOAT_EQ(size, 15);
  EXPECT_EQ(unit, "cm");
  EXPECT_EQ(f.q.fTex.get(), ' ');
}

TEST(ReadDimension, SignDecimalsAndLineFeeds) {
  Fixture f("\n-0.5in");
  float size = 0;
  std::string unit;
  ASSERT_TRUE(ReadDimension(f.q, size, unit));
  EXPECT_FLOAT_EQ(size, -0.5f);
  EXPECT_EQ(unit, "in");
  EXPECT_EQ(f.q.linenumber, 2);
  Fixture g(".5pt");
  ASSERT_TRUE(ReadDimension(g.q, size, unit));
  EXPECT_FLOAT_EQ(size, 0.5f);
  EXPECT_EQ(unit, "pt");
}

TEST(ReadDimension, BlankBeforeUnitBelongsToTheUnit) {
  Fixture f("15 cm");
  float size = 0;
  std::string unit;
  ASSERT_TRUE(ReadDimension(f.q, size, unit));
  EXPECT_EQ(unit, " c");
}

TEST(ReadDimension, ExponentOnlyWithDigits) {
  Fixture f("2ex");
  float size = 0;
  std::string unit;
  ASSERT_TRUE(ReadDimension(f.q, size, unit));
  EXPECT_FLOAT_EQ(size, 2);
  EXPECT_EQ(unit, "ex");
  Fixture g("1e2pt");
  ASSERT_TRUE(ReadDimension(g.q, size, unit));
  EXPECT_FLOAT_EQ(size, 100);
  EXPECT_EQ(unit, "pt");
}

TEST(ReadDimension, NoNumberLeavesTheUnitEmpty) {
  Fixture f("=15cm");
  float size = 3;
  std::string unit = "xx";
  EXPECT_FALSE(ReadDimension(f.q, size, unit));
  EXPECT_FLOAT_EQ(size, 3);
  EXPECT_EQ(unit, "");
  EXPECT_EQ(f.q.fTex.get(), '=');
}

TEST(ReadDimension, EndOfInputInsideTheUnit) {
  Fixture f("12p");
  float size = 0;
  std::string unit;
  ASSERT_TRUE(ReadDimension(f.q, size, unit));
  EXPECT_EQ(unit, "p");
  Fixture g("12");
  ASSERT_TRUE(ReadDimension(g.q, size, unit));
  EXPECT_EQ(unit, "");
  Fixture h("");
  EXPECT_FALSE(ReadDimension(h.q, size, unit));
}

}  // namespace
