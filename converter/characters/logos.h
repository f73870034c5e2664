// The TeX family logos, built from raised and lowered letters at sizes
// derived from the current font size.
#pragma once
#include <string>

struct Conversion;

void TeXlogo(Conversion& q);
void LaTeXlogo(Conversion& q);
enum LogoCode { kLogoTeX = 1, kLogoLaTeX = 2, kLogoSLiTeX = 3, kLogoBibTeX = 4, kLogoLaTeXe = 5 };
void CmdLogo(Conversion& q, int code);
