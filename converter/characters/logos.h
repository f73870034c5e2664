// The TeX family logos.  The classic RTF builds them from raised and lowered
// letters at sizes derived from the current font size; the modern one writes
// their names as words (LaTeX, TeX, LaTeX 2ε), as word processors and pandoc
// write them: a letter raised or lowered apart from the others breaks the
// word in every PDF and every search.
#pragma once
#include <string>

struct Conversion;

void TeXlogo(Conversion& q);
void LaTeXlogo(Conversion& q);
enum LogoCode { kLogoTeX = 1, kLogoLaTeX = 2, kLogoSLiTeX = 3, kLogoBibTeX = 4, kLogoLaTeXe = 5 };
void CmdLogo(Conversion& q, int code);

// How the logos are written (the writer's entry, writer.h).
struct LogoWriter {
  void (*logo)(Conversion& q, int code);
};
extern const LogoWriter kClassicLogos;
extern const LogoWriter kModernLogos;
