// Splitting a configuration file's text into the lines its readers see.
#pragma once
#include <string>
#include <vector>

// The lines of `text` as a reader taking at most 511 characters at a time
// sees them: a longer line comes out in pieces, each line keeps its line
// feed, and a NUL byte ends what is seen of a line (the rest of that piece is
// dropped, as with a C string).
std::vector<std::string> SplitCfgLines(const std::string& text);

// The longest line, its line feed included, that fonts.cfg, direct.cfg and
// ignore.cfg accept.
constexpr size_t kCfgLineLimit = 500;
