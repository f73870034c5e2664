/*
 * Computes row and goal sizes and writes the opening of the picture group; the closing brace is
 * left to the caller.
 */
#include "picture_header.h"

#include "twips.h"

// Rounds up to a multiple of 16 pixels: width 16 gives 2 bytes, 17 gives 4.
int BytesPerRow(int width) { return ((width + 15) / 16) * 2; }

namespace {

// Goal size: the pixel count at 300 dots per inch, in single precision.
int GoalSize(int pixels) { return InchesToTwips(static_cast<float>(pixels) / 300.0f); }

}  // namespace

int WriteImageHeader(std::ostream& rtf, int width, int height) {
  const int goal_width = GoalSize(width);
  const int goal_height = GoalSize(height);
  const int bytes_per_row = BytesPerRow(width);
  rtf << "{\\pict\\wbitmap0\\picw" << width << "\\pich" << height
      << "\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes" << bytes_per_row
      << "\n\\picwgoal" << goal_width << "\\pichgoal" << goal_height
      << "\n\\picscalex100\\picscaley100"
      << "\n";
  return bytes_per_row;
}

// A PNG describes its own row layout, so the bitmap's depth, plane and row byte keywords are
// absent.
void WritePngHeader(std::ostream& rtf, int width, int height) {
  rtf << "{\\pict\\pngblip\\picw" << width << "\\pich" << height
      << "\n\\picwgoal" << GoalSize(width) << "\\pichgoal" << GoalSize(height)
      << "\n\\picscalex100\\picscaley100"
      << "\n";
}
