#include "picture_header.h"

#include "twips.h"

int BytesPerRow(int width) { return ((width + 15) / 16) * 2; }

int WriteImageHeader(std::ostream& rtf, int width, int height) {
  // Goal size: the pixel count at 300 dots per inch, in single precision.
  const int goal_width = DimenToTwips(static_cast<float>(width) / 300.0f);
  const int goal_height = DimenToTwips(static_cast<float>(height) / 300.0f);
  const int bytes_per_row = BytesPerRow(width);
  rtf << "{\\pict\\wbitmap0\\picw" << width << "\\pich" << height
      << "\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes" << bytes_per_row
      << "\n\\picwgoal" << goal_width << "\\pichgoal" << goal_height
      << "\n\\picscalex100\\picscaley100"
      << "\n";
  return bytes_per_row;
}
