/*
 * Splits a key list into pairs and, once the caller has made a request of them, computes the drawn
 * size of a picture. Sizes stay in double until the end, so that only the final values are
 * rounded. Nothing is kept between calls.
 */
#include "figures/graphics_options.h"

#include <algorithm>
#include <cmath>
#include "core/text.h"

namespace {

// A value written in braces ({0.5\textwidth}) without them.
std::string Unbraced(std::string value) {
  if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
    int depth = 0;
    // The last character is left out, so a depth of 0 inside the loop means that the first group
    // closed early.
    for (size_t i = 0; i + 1 < value.size(); ++i) {
      if (value[i] == '{') ++depth;
      if (value[i] == '}' && --depth == 0) return value;  // {a}{b}: not one group
    }
    value = TrimmedBlanks(value.substr(1, value.size() - 2));
  }
  return value;
}

int Rounded(double twips) {
  // The negated test also catches NaN; the cap below keeps the result within int.
  if (!(twips > 0)) return 0;
  if (twips > 1e9) return 1000000000;
  return static_cast<int>(std::lround(twips));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SplitKeyValues(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string item;
  int depth = 0;
  auto flush = [&pairs, &item]() {
    int level = 0;
    size_t equals = std::string::npos;
    for (size_t i = 0; i < item.size() && equals == std::string::npos; ++i) {
      if (item[i] == '{') ++level;
      if (item[i] == '}') --level;
      if (item[i] == '=' && level == 0) equals = i;
    }
    const std::string key = TrimmedBlanks(item.substr(0, equals));
    // Empty items, as after a trailing comma, and values without a key are dropped.
    if (!key.empty()) {
      const std::string value = equals == std::string::npos ? "" : Unbraced(TrimmedBlanks(item.substr(equals + 1)));
      pairs.emplace_back(key, value);
    }
    item.clear();
  };
  for (const char c : text) {
    if (c == '{') ++depth;
    // A stray closing brace must not take the depth below 0, or later commas would no longer
    // split.
    if (c == '}' && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      flush();
    } else {
      item += c;
    }
  }
  flush();
  return pairs;
}

PictureSize SizePicture(double natural_width, double natural_height, const GraphicsRequest& request, int widest) {
  PictureSize size;
  if (!(natural_width > 0) || !(natural_height > 0)) return size;
  const bool quarter = request.angle == 90 || request.angle == 270;
  // The box that the width and height keys size: the rotated picture when
  // they come after the angle.
  const bool rotated_box = quarter && request.size_after_angle;
  // Turned by 90, a 2000 x 1000 picture with width 500 given after the angle starts as 1000 x
  // 2000, becomes 500 x 1000, and is swapped back to 1000 x 500 in a box of 500 x 1000.
  double w = rotated_box ? natural_height : natural_width;
  double h = rotated_box ? natural_width : natural_height;
  if (request.width > 0 && request.height > 0) {
    if (request.keep_aspect) {
      // The smaller factor fits the picture within both lengths.
      const double factor = std::min(request.width / w, request.height / h);
      w *= factor;
      h *= factor;
    } else {
      w = request.width;
      h = request.height;
    }
  } else if (request.width > 0) {
    // The height is scaled first, while w still holds the old width.
    h *= request.width / w;
    w = request.width;
  } else if (request.height > 0) {
    w *= request.height / h;
    h = request.height;
  } else if (request.scale > 0) {
    w *= request.scale;
    h *= request.scale;
  }
  if (rotated_box) std::swap(w, h);  // back to the picture itself
  double box_w = quarter ? h : w;
  double box_h = quarter ? w : h;
  if (widest > 0 && box_w > widest) {
    const double factor = widest / box_w;
    w *= factor;
    h *= factor;
    box_w *= factor;
    box_h *= factor;
  }
  // At least 1, since 0 stands for a picture without a natural size.
  size.width = std::max(1, Rounded(w));
  size.height = std::max(1, Rounded(h));
  size.box_width = std::max(1, Rounded(box_w));
  size.box_height = std::max(1, Rounded(box_h));
  return size;
}
