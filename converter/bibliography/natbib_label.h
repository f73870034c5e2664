// The optional label of \bibitem as natbib reads it: Author(Year) or
// Author(Year)Long author list, which author-year citations are made of;
// any other label (plain's none, alpha's [Knu84]) is shown as it stands.
#pragma once
#include <string>

struct NatbibLabel {
  bool author_year = false;
  std::string author;       // LaTeX text, one pair of braces around it taken off
  std::string year;
  std::string long_author;  // the author when the label gives no long list
};

// Splits `label` at its first "(" outside braces and the first ")" after
// it, as natbib's \NAT@split does; a label wholly in braces ({arXiv(2017)},
// as some styles write it) is read without them.
NatbibLabel ParseNatbibLabel(const std::string& label);
