// Lengths in twips, the unit of RTF sizes: the one rule by which quillet
// converts TeX dimensions and picture sizes, and inkblot its goal sizes.
#pragma once
#include <string_view>

// A twip here is 1/20 of a TeX point, so the inch (72.27 points) holds
// 1445.4 of them.
constexpr double kTwipsPerInch = 1445.4;

// `size` in `unit` (the two-letter TeX names pt, pc, in, bp, cm, mm, dd, cc,
// sp) as twips, before any rounding; false for any other unit.  The product
// is formed in extended precision from the single-precision size and the
// double constants, left to right, so that values such as 1 cm (569.05...)
// or 0.5 in (722.7) truncate to the same twips on every build.
bool UnitToTwips(float size, std::string_view unit, long double& twips);

// Twips truncated towards zero; a value beyond the range of int (a huge
// number in the input) is held at the nearest end instead of overflowing,
// and a NaN gives 0.
int TruncateTwips(long double twips);

// `inches` in whole twips, truncated towards zero: the goal size of a picture.
int InchesToTwips(float inches);
