#include <gtest/gtest.h>

#include <sstream>

#include "picture_header.h"

namespace {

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
      // 4000 / 300 is 13.333333015 as a float, and 19271.99 twips truncate
      // to 19271 (a double quotient would give 19272).
      {4000, 3000,
       "{\\pict\\wbitmap0\\picw4000\\pich3000\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes500"
       "\n\\picwgoal19271\\pichgoal14454\n\\picscalex100\\picscaley100\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream rtf;
    EXPECT_EQ(WriteImageHeader(rtf, c.width, c.height), BytesPerRow(c.width));
    EXPECT_EQ(rtf.str(), c.text);
  }
}

}  // namespace
