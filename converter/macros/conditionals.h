// TeX's conditionals, as far as the converter can decide them: \iftrue and
// \iffalse, \ifx (two tokens of the same meaning: the same macro, the same
// command of the converter, the same character, or both undefined), \if
// (two characters after expanding the document's macros), \ifdefined, and
// the conditionals that \newif makes with their \...true and \...false.  The
// branch not taken is skipped up to its \else or \fi, nested conditionals
// counted.  Any other conditional (\ifnum, \ifdim, \if@twocolumn...) cannot
// be decided: its name stays an unknown command and both branches are read,
// as without this; its \else and \fi are told apart from those of the
// decided ones, so that these pair as in TeX.
#pragma once
#include <string_view>

struct Conversion;

// Handlers of \iftrue (1), \iffalse (0), \ifx, \if, \ifdefined and \newif.
void CmdIfConstant(Conversion& q, int value);
void CmdIfx(Conversion& q, int code);
void CmdIfCharacters(Conversion& q, int code);
void CmdIfDefined(Conversion& q, int code);
void CmdNewIf(Conversion& q, int code);

// For the dispatcher, before the tables: \else and \fi of a decided
// conditional are acted on (true); an undecided one is noted when its name
// is met (false, so that it is treated as before), and its \else and \fi are
// left to be treated as before too.
bool ConditionalMark(Conversion& q, std::string_view name);
