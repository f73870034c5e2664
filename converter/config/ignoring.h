// Handlers that skip commands and environments the converter does not translate.
#pragma once
#include <string>

struct Conversion;

void CmdIgnore(Conversion& q, int code);
void CmdIgnoreParameter(Conversion& q, int code);
void CmdIgnoreDef(Conversion& q, int code);
void IgnoreNewCmd(Conversion& q, int code);
void CmdIgnoreLet(Conversion& q, int code);
void CmdIgnoreFigure(Conversion& q, int code);
void CmdIgnoreEnvironment(Conversion& q, int code);
void CmdUnknownEnvir(Conversion& q, int code);
