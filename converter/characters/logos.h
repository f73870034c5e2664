// The TeX family logos, built from raised and lowered letters at sizes
// derived from the current font size.
#pragma once
#include <string>

struct Conversion;

void TeXlogo(Conversion& q);
void LaTeXlogo(Conversion& q);
void CmdLogo(Conversion& q, int code);
