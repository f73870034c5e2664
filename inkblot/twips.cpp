#include "twips.h"

int DimenToTwips(float size) {
  // The product is formed in extended precision from the single-precision
  // size and the double constant, as the converter does, so that both
  // programs truncate to the same twips.
  const long double twips = static_cast<long double>(size) * static_cast<long double>(1445.4);
  return static_cast<int>(twips);
}
