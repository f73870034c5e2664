// The TeX family logos.
#pragma once
#include <string>

struct Conversion;

void CmdLogo(Conversion& q, int code);
