// The per-level font state and the commands that change family, shape, series and size.
#pragma once
#include <string>

struct Conversion;

void CmdCharFormat(Conversion& q, int code);
void CmdFontSize(Conversion& q, int code);
void CmdEmphasize(Conversion& q, int code);
void CmdMbox(Conversion& q, int code);
void CmdSetFont(Conversion& q, int code);
void CmdTextSetFont(Conversion& q, int code);
void Format(Conversion& q, int code);
