// Handlers that skip commands and environments the converter does not translate.
#pragma once
#include <string>

struct Conversion;

void CmdIgnore(Conversion& q, int code);
// The arguments that CmdIgnoreParameter reads and drops: the tens count the
// optional ones in brackets, the units the braced ones.
enum IgnoredArguments {
  kOneArg = 1,
  kTwoArgs = 2,
  kThreeArgs = 3,
  kOptArg = 10,
  kOptOneArg = 11,
  kOptTwoArgs = 12,
  kOptThreeArgs = 13,
  kTwoOptsOneArg = 21,
  kTwoOptsTwoArgs = 22,
};
void CmdIgnoreParameter(Conversion& q, int code);
void CmdIgnoreDef(Conversion& q, int code);
void IgnoreNewCmd(Conversion& q, int code);
void CmdIgnoreLet(Conversion& q, int code);
// The environments skipped whole, to their \end: the figure environments and
// minipage (CmdIgnoreFigure), and thebibliography (CmdIgnoreEnvironment).
enum SkippedEnvironment {
  kSkipBibliography = 14,
  kSkipFigure = 24,
  kSkipMinipage = 26,
  kSkipFigureStar = 28,
};
void CmdIgnoreFigure(Conversion& q, int code);
void CmdIgnoreEnvironment(Conversion& q, int code);
void CmdUnknownEnvir(Conversion& q, int code);
