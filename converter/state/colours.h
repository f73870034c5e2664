// The colours of a document (target=modern): those its text uses, in the
// order of the RTF colour table that the prologue's slot lists at the end,
// and those it defines (\definecolor, \colorlet).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

struct Rgb {
  int red = 0, green = 0, blue = 0;  // 0 to 255
  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

struct ColourState {
  std::vector<Rgb> table;  // entry i is the RTF's \cf(i + 1); \cf0 is the reader's own
  std::unordered_map<std::string, Rgb> defined;
};
