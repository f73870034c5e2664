#include "logos.h"

#include "../conversion.h"
#include "config/fonts.h"
#include "core/text.h"

namespace {

// A size derived from the font size: the product rounded to single
// precision, then 0.45 added and the result truncated.
int Scaled(int size, double factor) {
  const float product = static_cast<float>(size * factor);
  return static_cast<int>(product + 0.45);
}

int CurrentSize(const Conversion& q) { return q.curr_fontsize[q.iEnvCount]; }

}  // namespace

// T, a lowered E, X.
void TeXlogo(Conversion& q) {
  q.fRtf.put(StrFormat("T{\\dn%d E}X", Scaled(CurrentSize(q), 0.3)));
}

// L, a raised smaller A, then the TeX logo.
void LaTeXlogo(Conversion& q) {
  const int s = CurrentSize(q);
  const int up = Scaled(s, 0.25);
  const int asize = s > 14 ? static_cast<int>(static_cast<float>(s * 0.667) + 0.45) : s;
  q.fRtf.put(StrFormat("L{\\up%d\\fs%d A}", up, asize));
  TeXlogo(q);
}

void CmdLogo(Conversion& q, int code) {
  switch (code) {
    case 1: TeXlogo(q); break;
    case 2: LaTeXlogo(q); break;
    case 3: q.fRtf.put("SLiTeX"); break;
    case 4: q.fRtf.put("BibTeX"); break;
    case 5:
      // LaTeX2e: a lowered Symbol-font e shows as epsilon.
      LaTeXlogo(q);
      q.fRtf.put(StrFormat("2{\\dn%d\\f%d e}", Scaled(CurrentSize(q), 0.3),
                           GetTexFontNumber(q, "Symbol")));
      break;
    default: break;
  }
}
