// The options of \includegraphics (and of \epsfig's key list) and the size
// that a picture takes from them, as graphicx computes it: the pure pieces,
// apart from the files and the RTF.
#pragma once
#include <string>
#include <utility>
#include <vector>

// "width=0.5\textwidth, keepaspectratio,angle=90" as key and value pairs, in
// order: blanks around each trimmed, commas and equals signs inside braces
// kept, one pair of braces around a value taken off; a key without "=" has
// an empty value.
std::vector<std::pair<std::string, std::string>> SplitKeyValues(const std::string& text);

// What the options ask of the picture.  Lengths in twips.
struct GraphicsRequest {
  int width = 0;              // 0: not asked
  int height = 0;
  double scale = 0;           // 0: not asked
  bool keep_aspect = false;
  int angle = 0;              // 0, 90, 180 or 270, anticlockwise as in LaTeX
  // graphicx applies the keys in order: a size given after the angle sizes
  // the rotated picture, one given before it the picture itself.
  bool size_after_angle = false;
  int page = 1;               // the page of a PDF file
};

// The size of a picture as it is drawn: `width` and `height` of the image
// itself (the goal size of the RTF picture, before any rotation) and the
// box it takes on the page once rotated.
struct PictureSize {
  int width = 0;
  int height = 0;
  int box_width = 0;
  int box_height = 0;
};

// The picture of natural size `natural_width` x `natural_height` twips (as
// exact as the file's pixels and resolution give it) as
// the request sizes it (width and height with or without keepaspectratio,
// or one of them with the other in proportion, or scale), then made no
// wider than `widest` (the text column), in proportion.  A natural size of
// 0 gives 0.
PictureSize SizePicture(double natural_width, double natural_height, const GraphicsRequest& request, int widest);
