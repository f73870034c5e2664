#include <gtest/gtest.h>

#include <sstream>

#include "picture_header.h"
#include "twips.h"

namespace {

TEST(DimenToTwips, CountsTheInchAs1445Point4TruncatingTowardsZero) {
  const struct {
    float inches;
    int twips;
  } cases[] = {
      {1.0f, 1445}, {0.5f, 722}, {2.0f, 2890}, {0.0f, 0}, {-1.0f, -1445}, {-0.5f, -722},
  };
  for (const auto& c : cases) EXPECT_EQ(DimenToTwips(c.inches), c.twips) << c.inches;
}

TEST(BytesPerRow, RoundsUpToWholeWords) {
  const struct {
    int width;
    int bytes;
  } cases[] = {{0, 0}, {1, 2}, {15, 2}, {16, 2}, {17, 4}, {150, 20}, {32767, 4096}};
  for (const auto& c : cases) EXPECT_EQ(BytesPerRow(c.width), c.bytes) << c.width;
}

// Goal sizes are the pixel counts at 300 dots per inch, the quotient taken in
// single precision: 300 pixels are one inch.
TEST(WriteImageHeader, WritesSizesGoalAndScale) {
  const struct {
    int width, height;
    const char* text;
  } cases[] = {
      {300, 150,
       "{\\pict\\wbitmap0\\picw300\\pich150\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes38"
       "\n\\picwgoal1445\\pichgoal722\n\\picscalex100\\picscaley100\n"},
      {3, 1,
       "{\\pict\\wbitmap0\\picw3\\pich1\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2"
       "\n\\picwgoal14\\pichgoal4\n\\picscalex100\\picscaley100\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream rtf;
    EXPECT_EQ(WriteImageHeader(rtf, c.width, c.height), BytesPerRow(c.width));
    EXPECT_EQ(rtf.str(), c.text);
  }
}

}  // namespace
