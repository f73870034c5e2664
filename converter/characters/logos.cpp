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

void CmdLogo(Conversion& q, int code) { q.writer->logos->logo(q, code); }

namespace {

void ClassicLogo(Conversion& q, int code) {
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

// LaTeX 2ε keeps its space unbroken, as LaTeX's thin one is.
void ModernLogo(Conversion& q, int code) {
  switch (code) {
    case kLogoTeX: q.fRtf.put("TeX"); break;
    case kLogoLaTeX: q.fRtf.put("LaTeX"); break;
    case kLogoSLiTeX: q.fRtf.put("SLiTeX"); break;
    case kLogoBibTeX: q.fRtf.put("BibTeX"); break;
    case kLogoLaTeXe: q.fRtf.put("LaTeX\\~2\\u949?"); break;
    default: break;
  }
}

}  // namespace

const LogoWriter kClassicLogos = {.logo = ClassicLogo};
const LogoWriter kModernLogos = {.logo = ModernLogo};
