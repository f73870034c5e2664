#include "characters/logos.h"

#include "characters/font_state.h"
#include "config/fonts.h"
#include "conversion.h"
#include "core/text.h"

namespace {

int CurrentSize(const Conversion& q) { return q.curr_fontsize[q.iEnvCount]; }

}  // namespace

// T, a lowered E, X.
void TeXlogo(Conversion& q) {
  q.fRtf.put_pieces("T{\\dn", ScaledSize(CurrentSize(q), 0.3), " E}X");
}

// L, a raised smaller A, then the TeX logo.
void LaTeXlogo(Conversion& q) {
  const int s = CurrentSize(q);
  const int up = ScaledSize(s, 0.25);
  const int asize = s > 14 ? ScaledSize(s, 0.667) : s;
  q.fRtf.put_pieces("L{\\up", up, "\\fs", asize, " A}");
  TeXlogo(q);
}

void CmdLogo(Conversion& q, int code) {
  switch (code) {
    case kLogoTeX: TeXlogo(q); break;
    case kLogoLaTeX: LaTeXlogo(q); break;
    case kLogoSLiTeX: q.fRtf.put("SLiTeX"); break;
    case kLogoBibTeX: q.fRtf.put("BibTeX"); break;
    case kLogoLaTeXe:
      // LaTeX2e: a lowered Symbol-font e shows as epsilon.
      LaTeXlogo(q);
      q.fRtf.put_pieces("2{\\dn", ScaledSize(CurrentSize(q), 0.3), "\\f", GetTexFontNumber(q, "Symbol"),
                        " e}");
      break;
    default: break;
  }
}
