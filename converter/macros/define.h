// The commands by which a document defines its macros and environments,
// under target=modern: \newcommand and its kin, \def and its kin, \let,
// \newenvironment, \DeclareMathOperator; the prefixes \global, \long and
// \protected; \makeatletter and \makeatother; \begingroup and \endgroup.
//
// What a definition of one of the converter's own commands does: \newcommand,
// \renewcommand, \def and \let of it take effect, as in TeX (the document's
// \emph is the document's), except when the new body builds on LaTeX's
// internal commands (\@startsection and the like, which the converter does
// not have): then the converter's own command is kept, with a warning, since
// the body would lose the text.  \providecommand never replaces one.
#pragma once

struct Conversion;

// Parameters of CmdNewCommand.
enum NewCommandKind { kNewCommand, kRenewCommand, kProvideCommand, kDeclareRobustCommand };
// Flags of CmdDef: \gdef is global, \edef expands its body, \xdef both.
enum DefFlags { kDefGlobal = 1, kDefExpand = 2 };

void CmdNewCommand(Conversion& q, int kind);
void CmdNewEnvironment(Conversion& q, int kind);  // kNewCommand or kRenewCommand
void CmdDeclareMathOperator(Conversion& q, int code);
void CmdDef(Conversion& q, int flags);
void CmdLet(Conversion& q, int code);
void CmdGlobal(Conversion& q, int code);
void CmdMakeAtLetter(Conversion& q, int on);
void CmdBeginGroup(Conversion& q, int code);
void CmdEndGroup(Conversion& q, int code);
