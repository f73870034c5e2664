// The twips rule that quillet's dimensions and both programs' picture goal
// sizes share.
#include "twips.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(InchesToTwips, CountsTheInchAs1445Point4TruncatingTowardsZero) {
  const struct {
    float inches;
    int twips;
  } cases[] = {
      {1.0f, 1445}, {0.5f, 722}, {2.0f, 2890}, {0.0f, 0}, {-1.0f, -1445}, {-0.5f, -722},
      // 300 pixels at 300 dots per inch, and one pixel: the goal sizes of pictures.
      {300.0f / 300.0f, 1445}, {1.0f / 300.0f, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(InchesToTwips(c.inches), c.twips) << c.inches;
}

TEST(UnitToTwips, KnowsTheTeXUnitsByTheirTwoLetters) {
  long double twips = -1;
  EXPECT_TRUE(UnitToTwips(1.0f, "cm", twips));
  EXPECT_EQ(TruncateTwips(twips), 569);  // 1445.4 / 2.54 = 569.05...
  EXPECT_TRUE(UnitToTwips(72.0f, "bp", twips));
  EXPECT_EQ(TruncateTwips(twips), 1445);
  twips = -1;
  EXPECT_FALSE(UnitToTwips(1.0f, "px", twips));
  EXPECT_FALSE(UnitToTwips(1.0f, "CM", twips));
  EXPECT_FALSE(UnitToTwips(1.0f, "", twips));
  EXPECT_EQ(twips, -1);  // left alone
}

TEST(TruncateTwips, HoldsHugeValuesAtTheEndsOfInt) {
  EXPECT_EQ(TruncateTwips(1e30L), INT_MAX);
  EXPECT_EQ(TruncateTwips(-1e30L), INT_MIN);
  EXPECT_EQ(TruncateTwips(std::nanl("")), 0);
  EXPECT_EQ(TruncateTwips(-722.7L), -722);
}

}  // namespace
