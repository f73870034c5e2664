/*
 * Converts lengths to twips in extended precision and rounds only at the end, towards zero.
 */
#include "twips.h"

#include <climits>
#include <cmath>

bool UnitToTwips(float size, std::string_view unit, long double& twips) {
  const long double s = size;
  if (unit == "pt") twips = s * 20;
  else if (unit == "pc") twips = s * 240;
  else if (unit == "in") twips = s * kTwipsPerInch;
  else if (unit == "bp") twips = s * kTwipsPerInch / 72;
  else if (unit == "cm") twips = s * kTwipsPerInch / 2.54;
  else if (unit == "mm") twips = s * kTwipsPerInch / 25.4;
  else if (unit == "dd") twips = s * 24760 / 1157;
  else if (unit == "cc") twips = s * 24760 * 12 / 1157;
  else if (unit == "sp") twips = s * 20 / 65536;
  else return false;
  return true;
}

int TruncateTwips(long double twips) {
  // NaN fails both comparisons below, and casting it to int is undefined, so it goes first.
  if (std::isnan(twips)) return 0;
  if (twips >= static_cast<long double>(INT_MAX)) return INT_MAX;
  if (twips <= static_cast<long double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(twips);
}

int InchesToTwips(float inches) {
  long double twips = 0;
  // Half an inch gives 722.7 here and 722 once truncated.
  UnitToTwips(inches, "in", twips);
  return TruncateTwips(twips);
}
