// The command tables of the converter and the hooks through which the scanner
// reaches the topics: the one file that names every topic's handlers, so that
// the core names none.  The tables are data: one row per name, in the order
// the lookup meets them; related names share a handler and differ in
// parameter, and a parameter that is a level code is written by its
// LevelCode name.
//
// Where a topic adds its rows:
// - a command of the body or the preamble: a row in `commands` or
//   `HeaderCommands`, in the place the lookup should meet it;
// - an environment: a row in `params` (the handler gets the parameter with
//   kBeginFlag at \begin, without it at \end);
// - a table of its own that a level brings (as lists bring \item): the table
//   below the others, and its row in kLevelTables beside the level code;
// - a new level code: its name in core/level_codes.h and its row in
//   kLevelTables (empty_list when it brings no commands);
// - a control symbol (a backslash and a non-letter): a row in kControlSymbols,
//   and in kControlSymbolsInTabbing when it acts otherwise in tabbing;
// - a place where the scanner or the dispatcher acts for the topic: its hook
//   in kHooks, by name (a new kind of place: a member of TopicHooks in
//   core/tables.h, named for the moment it serves, called from the core).
// The topic's state goes elsewhere: see conversion.h.

#include "tables_and_hooks.h"

#include "characters/accents.h"
#include "characters/font_state.h"
#include "characters/language.h"
#include "characters/logos.h"
#include "config/direct.h"
#include "config/ignore_list.h"
#include "config/ignoring.h"
#include "core/command_index.h"
#include "core/level_codes.h"
#include "core/readers.h"
#include "core/translate.h"
#include "document/class.h"
#include "document/footnotes.h"
#include "document/hyperlinks.h"
#include "document/letters.h"
#include "document/lists.h"
#include "document/paragraphs.h"
#include "document/preamble_output.h"
#include "document/theorems.h"
#include "document/titles.h"
#include "document/verbatim.h"
#include "macros/conditionals.h"
#include "macros/define.h"
#include "macros/expansion.h"
#include "math/equations.h"
#include "math/formulas.h"
#include "tables/tabbing.h"
#include "tables/tabular.h"

namespace {

// clang-format off
const CommandArray commands[] = {
  {"begin",             CmdBeginEnd,                 1},
  {"end",               CmdBeginEnd,                 2},
  {"today",             CmdToday,                    0},
  {"footnote",          CmdFootNote,                 0},
  {"underline",         CmdCharFormat,               3},
  {"tiny",              CmdFontSize,                10},
  {"scriptsize",        CmdFontSize,                14},
  {"footnotesize",      CmdFontSize,                16},
  {"small",             CmdFontSize,                18},
  {"normalsize",        CmdFontSize,                20},
  {"large",             CmdFontSize,                24},
  {"Large",             CmdFontSize,                28},
  {"LARGE",             CmdFontSize,                34},
  {"huge",              CmdFontSize,                40},
  {"Huge",              CmdFontSize,                50},
  {"HUGE",              CmdFontSize,                60},
  {"LaTeX",             CmdLogo,                     2},
  {"LaTeXe",            CmdLogo,                     5},
  {"TeX",               CmdLogo,                     1},
  {"SLiTeX",            CmdLogo,                     3},
  {"BibTeX",            CmdLogo,                     4},
  {"acute",             CmdRApostrophChar,           0},
  {"grave",             CmdLApostrophChar,           0},
  {"hat",               CmdSpitzeChar,               0},
  {"tilde",             CmdTildeChar,                0},
  {"ldots",             CmdLdots,                    0},
  {"em",                CmdEmphasize,                0},
  {"maketitle",         CmdTitle,                    4},
  {"title",             CmdTitle,                    1},
  {"author",            CmdTitle,                    2},
  {"date",              CmdTitle,                    3},
  {"section",           CmdSection,                  3},
  {"caption",           CmdSection,                  4},
  {"chapter",           CmdSection,                  2},
  {"subsection",        CmdSection,                  4},
  {"subsubsection",     CmdSection,                  5},
  {"part",              CmdSection,                  1},
  {"paragraph",         CmdSection,                  7},
  {"subparagraph",      CmdSection,                  8},
  {"c",                 CmdCedillaChar,              0},
  {"appendix",          CmdIgnore,                   0},
  {"protect",           CmdIgnore,                   0},
  {"frenchspacing",     CmdIgnore,                   0},
  {"nonfrenchspacing",  CmdIgnore,                   0},
  {"samepage",          CmdIgnore,                   0},
  {"clearpage",         CmdNewPage,                  1},
  {"cleardoublepage",   CmdNewPage,                  1},
  {"newpage",           CmdNewPage,                  2},
  {"mbox",              CmdMbox,                     0},
  {"hbox",              CmdMbox,                     0},
  {"rm",                CmdSetFont,                  1},
  {"rmfamily",          CmdSetFont,                  7},
  {"bf",                CmdSetFont,                  6},
  {"bfseries",          CmdSetFont,                 14},
  {"sl",                CmdSetFont,                  2},
  {"slshape",           CmdSetFont,                 13},
  {"it",                CmdSetFont,                  5},
  {"sf",                CmdSetFont,                  3},
  {"sc",                CmdSetFont,                 11},
  {"sffamily",          CmdSetFont,                  8},
  {"scfamily",          CmdSetFont,                 10},
  {"tt",                CmdSetFont,                  4},
  {"ttfamily",          CmdSetFont,                  9},
  {"upshape",           CmdSetFont,                 15},
  {"mdseries",          CmdSetFont,                 16},
  {"textbf",            CmdTextSetFont,              6},
  {"textsl",            CmdTextSetFont,              2},
  {"textit",            CmdTextSetFont,              5},
  {"texttt",            CmdTextSetFont,              4},
  {"textrm",            CmdTextSetFont,              1},
  {"textsc",            CmdTextSetFont,             11},
  {"textsuperscript",   CmdSuperscript,              0},
  {"degree",            CmdFrenchAbbrev,             7},
  {"ier",               CmdFrenchAbbrev,             1},
  {"iere",              CmdFrenchAbbrev,             2},
  {"iers",              CmdFrenchAbbrev,             3},
  {"ieres",             CmdFrenchAbbrev,             4},
  {"ieme",              CmdFrenchAbbrev,             5},
  {"iemes",             CmdFrenchAbbrev,             6},
  {"numero",            CmdFrenchAbbrev,             8},
  {"numeros",           CmdFrenchAbbrev,             9},
  {"Numero",            CmdFrenchAbbrev,            10},
  {"Numeros",           CmdFrenchAbbrev,            11},
  {"degres",            CmdFrenchAbbrev,             7},
  {"textdegree",        CmdFrenchAbbrev,             7},
  {"primo",             CmdFrenchAbbrev,            12},
  {"secundo",           CmdFrenchAbbrev,            13},
  {"tertio",            CmdFrenchAbbrev,            14},
  {"quarto",            CmdFrenchAbbrev,            15},
  {"fup",               CmdFrenchAbbrev,            16},
  {"include",           CmdInclude,                  0},
  {"input",             CmdInclude,                  0},
  {"verb",              CmdVerb,                     0},
  {"onecolumn",         CmdColumn,                   1},
  {"twocolumn",         CmdColumn,                   2},
  {"flushbottom",       CmdBottom,                   0},
  {"raggedbottom",      CmdBottom,                   0},
  {"setlength",         CmdIgnoreParameter,          2},
  {"footnotemark",      CmdIgnoreParameter,         10},
  {"footnotetext",      CmdIgnoreParameter,         11},
  {"newlength",         CmdIgnoreParameter,          1},
  {"bibliography",      CmdIgnoreParameter,          1},
  {"newsavebox",        CmdIgnoreParameter,          1},
  {"usebox",            CmdIgnoreParameter,          1},
  {"hspace",            CmdIgnoreParameter,          1},
  {"addvspace",         CmdIgnoreParameter,          1},
  {"addcontentsline",   CmdIgnoreParameter,          3},
  {"addcontents",       CmdIgnoreParameter,          2},
  {"numberline",        CmdIgnoreParameter,          2},
  {"stretch",           CmdIgnoreParameter,          1},
  {"typeaout",          CmdIgnoreParameter,          1},
  {"index",             CmdIgnoreParameter,          1},
  {"indexentry",        CmdIgnoreParameter,          2},
  {"glossary",          CmdIgnoreParameter,          1},
  {"glossaryentry",     CmdIgnoreParameter,          2},
  {"typeout",           CmdIgnoreParameter,          1},
  {"Typein",            CmdIgnoreParameter,         11},
  {"includeonly",       CmdIgnoreParameter,          1},
  {"nocite",            CmdIgnoreParameter,          1},
  {"stepcounter",       CmdIgnoreParameter,          1},
  {"refstepcounter",    CmdIgnoreParameter,          1},
  {"fnsymbol",          CmdIgnoreParameter,          1},
  {"Alph",              CmdIgnoreParameter,          1},
  {"alph",              CmdIgnoreParameter,          1},
  {"Roman",             CmdIgnoreParameter,          1},
  {"roman",             CmdIgnoreParameter,          1},
  {"arabic",            CmdIgnoreParameter,          1},
  {"value",             CmdIgnoreParameter,          1},
  {"newenvironment",    CmdIgnoreParameter,         13},
  {"renewenvironment",  CmdIgnoreParameter,         13},
  {"newtheorem",        CmdIgnoreParameter,         12},
  {"renewtheorem",      CmdIgnoreParameter,         12},
  {"newcounter",        CmdIgnoreParameter,         11},
  {"makebox",           CmdIgnoreParameter,         21},
  {"framebox",          CmdIgnoreParameter,         21},
  {"sbox",              CmdIgnoreParameter,          2},
  {"savebox",           CmdIgnoreParameter,         22},
  {"parbox",            CmdIgnoreParameter,         12},
  {"rule",              CmdIgnoreParameter,         12},
  {"raisebox",          CmdIgnoreParameter,         22},
  {"newfont",           CmdIgnoreParameter,          2},
  {"addtolength",       CmdIgnoreParameter,          2},
  {"settowidth",        CmdIgnoreParameter,          2},
  {"pagebreak",         CmdIgnoreParameter,         10},
  {"nopagebreak",       CmdIgnoreParameter,         10},
  {"linebreak",         CmdIgnoreParameter,         10},
  {"nolinebreak",       CmdIgnoreParameter,         10},
  {"typein",            CmdIgnoreParameter,         11},
  {"cite",              CmdIgnoreParameter,         11},
  {"marginpar",         CmdIgnoreParameter,         11},
  {"addtocounter",      CmdIgnoreParameter,          2},
  {"setcounter",        CmdIgnoreParameter,          2},
  {"pagestyle",         CmdIgnoreParameter,          1},
  {"pagenumbering",     CmdIgnoreParameter,          1},
  {"markboth",          CmdIgnoreParameter,          2},
  {"markright",         CmdIgnoreParameter,          1},
  {"thanks",            CmdIgnoreParameter,          1},
  {"bibliographystyle", CmdIgnoreParameter,          1},
  {"cline",             CmdIgnoreParameter,          1},
  {"label",             CmdLabel,                    1},
  {"ref",               CmdLabel,                    2},
  {"pageref",           CmdLabel,                    3},
  {"hyphenation",       CmdHyphenation,              0},
  {"def",               CmdIgnoreDef,                0},
  {"newcount",          CmdIgnoreDef,                0},
  {"output",            CmdIgnoreDef,                0},
  {"newcommand",        IgnoreNewCmd,                0},
  {"renewcommand",      IgnoreNewCmd,                0},
  {"baselineskip",      Cmd_OptParam_Without_braces, 0},
  {"lineskip",          Cmd_OptParam_Without_braces, 0},
  {"vsize",             Cmd_OptParam_Without_braces, 0},
  {"setbox",            Cmd_OptParam_Without_braces, 0},
  {"let",               CmdIgnoreLet,                0},
  {"par",               CmdPar,                      0},
  {"medskip",           CmdSkip,                     4},
  {"bigskip",           CmdSkip,                     6},
  {"smallskip",         CmdSkip,                     2},
  {"noindent",          CmdNoindent,                 0},
  {"parindent",         CmdNoindent,                 1},
  {"paperwidth",        CmdPaper,                    1},
  {"paperheight",       CmdPaper,                    2},
  {"textwidth",         CmdPaper,                    3},
  {"textheight",        CmdPaper,                    4},
  {"hoffset",           CmdPaper,                    5},
  {"voffset",           CmdPaper,                    6},
  {"vspace",            CmdVspace,                   0},
  {"",                  nullptr,                     0},
};

const CommandArray HeaderCommands[] = {
  {"documentstyle",     CmdDocumentStyle,            0},
  {"documentclass",     CmdDocumentStyle,            0},
  {"setlength",         CmdIgnoreParameter,          2},
  {"pagestyle",         CmdIgnoreParameter,          1},
  {"pagenumbering",     CmdIgnoreParameter,          1},
  {"markboth",          CmdIgnoreParameter,          2},
  {"markright",         CmdIgnoreParameter,          1},
  {"newlength",         CmdIgnoreParameter,          1},
  {"title",             CmdTitle,                    1},
  {"usepackage",        CmdUsePackage,               0},
  {"author",            CmdTitle,                    2},
  {"date",              CmdTitle,                    3},
  {"begin",             CmdBeginEnd,                 1},
  {"newcommand",        CmdIgnoreParameter,         12},
  {"renewcommand",      CmdIgnoreParameter,         12},
  {"def",               CmdIgnoreDef,                0},
  {"flushbottom",       CmdBottom,                   0},
  {"raggedbottom",      CmdBottom,                   0},
  {"thanks",            CmdIgnoreParameter,          1},
  {"address",           CmdAddress,                  0},
  {"signature",         CmdSignature,                0},
  {"opening",           CmdOpening,                  0},
  {"closing",           CmdClosing,                  0},
  {"ps",                CmdPs,                       0},
  {"",                  nullptr,                     0},
};

const CommandArray ItemizeCommands[] = {
  {"item",              CmdItem,                     kLevelItemize},
  {"",                  nullptr,                     0},
};

const CommandArray EnumerateCommands[] = {
  {"item",              CmdItem,                     kLevelEnumerate},
  {"",                  nullptr,                     0},
};

const CommandArray DescriptionCommands[] = {
  {"item",              CmdItem,                     kLevelDescription},
  {"",                  nullptr,                     0},
};

const CommandArray TabbingCommands[] = {
  {"kill",              CmdTabkill,                  0},
  {"",                  nullptr,                     0},
};

const CommandArray TabularCommands[] = {
  {"hline",             CmdHline,                    0},
  {"cline",             CmdCline,                    0},
  {"",                  nullptr,                     0},
};

const CommandArray LetterCommands[] = {
  {"address",           CmdAddress,                  0},
  {"signature",         CmdSignature,                0},
  {"opening",           CmdOpening,                  0},
  {"closing",           CmdClosing,                  0},
  {"ps",                CmdPs,                       0},
  {"",                  nullptr,                     0},
};

const CommandArray GermanModeCommands[] = {
  {"ck",                GermanPrint,                 1},
  {"glqq",              GermanPrint,                 2},
  {"glq",               GermanPrint,                 3},
  {"grqq",              GermanPrint,                 4},
  {"grq",               GermanPrint,                 5},
  {"",                  nullptr,                     0},
};

const CommandArray empty_list[] = {
  {"",                  nullptr,                     0},
};

// The table that each level code brings when PushEnvironment opens a level.
const LevelTable kLevelTables[] = {
  {kLevelPreamble,        HeaderCommands},
  {kLevelDocument,        commands},
  {kLevelItemize,         ItemizeCommands},
  {kLevelEnumerate,       EnumerateCommands},
  {kLevelDescription,     DescriptionCommands},
  {kLevelTabbing,         TabbingCommands},
  {kLevelGerman,          GermanModeCommands},
  {kLevelLetter,          LetterCommands},
  {kLevelGroup,           empty_list},
  {kLevelCenter,          empty_list},
  {kLevelFlushRight,      empty_list},
  {kLevelFlushLeft,       empty_list},
  {kLevelTabular,         TabularCommands},
  {kLevelQuote,           empty_list},
  {kLevelQuotation,       empty_list},
  {kLevelSuperscript,     empty_list},
  {kLevelSubscript,       empty_list},
  {kLevelInlineFormula,   empty_list},
  {kLevelDollarDisplay,   empty_list},
  {kLevelMathEnvironment, empty_list},
  {kLevelDisplayFormula,  empty_list},
  {kLevelFootnote,        empty_list},
  {kLevelMulticols,       empty_list},
  {kLevelPicture,         empty_list},
  {kLevelMusic,           empty_list},
  {kLevelTitle,           empty_list},
  {kLevelAuthor,          empty_list},
  {kLevelUndefined,       empty_list},
  {0,                     nullptr},
};

// A backslash and one byte that is no letter: what is written, or the
// handler and its parameter.
const ControlSymbol kControlSymbols[] = {
  {' ',  nullptr,         CmdControlSpace,    0},
  {'"',  nullptr,         CmdUmlaute,         0},
  {'#',  "#",             nullptr,            0},
  {'$',  "$",             nullptr,            0},
  {'%',  "%",             nullptr,            0},
  {'&',  "&",             nullptr,            0},
  {'\'', nullptr,         CmdRApostrophChar,  0},
  {'`',  nullptr,         CmdLApostrophChar,  0},
  {'(',  nullptr,         CmdFormula,         3},
  {')',  nullptr,         CmdFormula,         5},
  {'[',  nullptr,         CmdFormula,         4},
  {']',  nullptr,         CmdFormula,         6},
  {',',  nullptr,         CmdIgnore,          0},
  {'/',  nullptr,         CmdIgnore,          0},
  {'@',  nullptr,         CmdIgnore,          0},
  {'-',  "\\-",           nullptr,            0},
  {'3',  "\\'df",         nullptr,            0},
  {'=',  nullptr,         CmdMacronChar,      0},
  {'>',  nullptr,         CmdTabjump,         0},
  {'^',  nullptr,         CmdSpitzeChar,      0},
  {'_',  "_",             nullptr,            0},
  {'{',  "\\{",           nullptr,            0},
  {'}',  "\\}",           nullptr,            0},
  {'~',  nullptr,         CmdTildeChar,       0},
  {'\\', nullptr,         CmdLineBreak,       0},
  {0,    nullptr,         nullptr,            0},
};

// While tabbing is on, these rows come before the ones above: the accents
// and the hyphen do nothing, and \= sets a tab stop.
const ControlSymbol kControlSymbolsInTabbing[] = {
  {'\'', nullptr,         nullptr,            0},
  {'`',  nullptr,         nullptr,            0},
  {'-',  nullptr,         nullptr,            0},
  {'=',  nullptr,         CmdTabset,          0},
  {0,    nullptr,         nullptr,            0},
};

// Environments, by name, for \begin and \end.
const CommandArray params[] = {
  {"center",            Paragraph,                   kLevelCenter},
  {"flushright",        Paragraph,                   kLevelFlushRight},
  {"flushleft",         Paragraph,                   kLevelFlushLeft},
  {"document",          CmdDocument,                 kLevelDocument},
  {"tabbing",           Tabbing,                     kLevelTabbing},
  {"figure",            CmdIgnoreFigure,            24},
  {"figure*",           CmdIgnoreFigure,            28},
  {"minipage",          CmdIgnoreFigure,            26},
  {"em",                Format,                      1},
  {"multicols",         CmdMulticols,                kLevelMulticols},
  {"quote",             CmdQuote,                    kLevelQuote},
  {"quotation",         CmdQuote,                    kLevelQuotation},
  {"enumerate",         CmdList,                     kLevelEnumerate},
  {"list",              CmdList,                     kLevelItemize},
  {"itemize",           CmdList,                     kLevelItemize},
  {"narrowitemize",     CmdList,                     kLevelItemize},
  {"description",       CmdList,                     kLevelDescription},
  {"verbatim",          CmdVerbatim,                 0},
  {"verse",             CmdVerse,                    0},
  {"tabular",           CmdTabular,                  kLevelTabular},
  {"tabular*",          CmdTabular,                 21},
  {"math",              CmdFormula2,                 9},
  {"displaymath",       CmdFormula2,                 8},
  {"equation",          CmdFormula2,                 0},
  {"picture",           CmdFigure,                  11},
  {"music",             CmdFigure,                  12},
  {"letter",            CmdLetter,                   kLevelLetter},
  {"table",             CmdTable,                   15},
  {"table*",            CmdTable,                   16},
  {"caption",           CmdCaptionEnvironment,       4},
  {"thebibliography",   CmdIgnoreEnvironment,       14},
  {"abstract",          CmdAbstract,                 0},
  {"titlepage",         CmdTitlepage,                0},
  {"array",             CmdArray,                   17},
  {"eqnarray",          CmdArray,                   18},
  {"eqnarray*",         CmdArray,                   19},
  {"",                  nullptr,                     0},
};
// The levels that an \end or a } of another may close under -k, before the
// level it closes itself: the environments whose \end closes a level of
// their own code (the first row of a code names the \end that closes it),
// and formulas, closed as their closing delimiter closes them.
const EnvironmentLevel kEnvironmentLevels[] = {
  {"document",          kLevelDocument,         nullptr,      0},
  {"itemize",           kLevelItemize,          nullptr,      0},
  {"list",              kLevelItemize,          nullptr,      0},
  {"narrowitemize",     kLevelItemize,          nullptr,      0},
  {"enumerate",         kLevelEnumerate,        nullptr,      0},
  {"description",       kLevelDescription,      nullptr,      0},
  {"tabbing",           kLevelTabbing,          nullptr,      0},
  {"letter",            kLevelLetter,           nullptr,      0},
  {"center",            kLevelCenter,           nullptr,      0},
  {"flushright",        kLevelFlushRight,       nullptr,      0},
  {"flushleft",         kLevelFlushLeft,        nullptr,      0},
  {"tabular",           kLevelTabular,          nullptr,      0},
  {"quote",             kLevelQuote,            nullptr,      0},
  {"quotation",         kLevelQuotation,        nullptr,      0},
  {"multicols",         kLevelMulticols,        nullptr,      0},
  {"math",              kLevelMathEnvironment,  nullptr,      0},
  {"displaymath",       kLevelDisplayFormula,   nullptr,      0},
  {"",                  kLevelInlineFormula,    CloseFormula, kLevelInlineFormula},
  {"",                  kLevelDollarDisplay,    CloseFormula, kLevelDollarDisplay},
  {"",                  0,                      nullptr,      0},
};

// Environments that only -k knows: verbatim text of the common packages,
// and the comment environment.
const CommandArray params_keep_going[] = {
  {"verbatim*",         CmdVerbatimLike,             kVerbatimStar},
  {"lstlisting",        CmdVerbatimLike,             kLstlisting},
  {"Verbatim",          CmdVerbatimLike,             kFancyVerbatim},
  {"Verbatim*",         CmdVerbatimLike,             kFancyVerbatimStar},
  {"BVerbatim",         CmdVerbatimLike,             kBoxedVerbatim},
  {"LVerbatim",         CmdVerbatimLike,             kListVerbatim},
  {"minted",            CmdVerbatimLike,             kMinted},
  {"comment",           CmdVerbatimLike,             kCommentEnvironment},
  {"filecontents",      CmdVerbatimLike,             kFileContents},
  {"filecontents*",     CmdVerbatimLike,             kFileContentsStar},
  {"",                  nullptr,                     0},
};

// Under target=modern: the commands of today's LaTeX and its common packages,
// looked up before the tables of the open levels.
const CommandArray commands_modern[] = {
  {"emph",              CmdTextSetFont,             kFontEmph},
  {"textsf",            CmdTextSetFont,              8},
  {"textup",            CmdTextSetFont,             kFontUpright},
  {"textmd",            CmdTextSetFont,             kFontMedium},
  {"textnormal",        CmdTextSetFont,             kFontNormal},
  {"url",               CmdLink,                    kLinkUrl},
  {"nolinkurl",         CmdLink,                    kLinkNoLink},
  {"href",              CmdLink,                    kLinkHref},
  {"eqref",             CmdLabel,                   kRefEquation},
  {"autoref",           CmdLabel,                   kRefAuto},
  {"cref",              CmdLabel,                   kRefClever},
  {"Cref",              CmdLabel,                   kRefCleverCap},
  {"and",               CmdAuthorAnd,                0},
  {"caption",           CmdCaption,                  0},
  {"newtheorem",        CmdNewTheorem,               0},
  {"theoremstyle",      CmdTheoremStyle,             0},
  {"nonumber",          CmdIgnore,                   0},
  {"notag",             CmdIgnore,                   0},
  {"tag",               CmdIgnoreParameter,          1},
  // The document's own macros and environments.
  {"newcommand",        CmdNewCommand,              kNewCommand},
  {"renewcommand",      CmdNewCommand,              kRenewCommand},
  {"providecommand",    CmdNewCommand,              kProvideCommand},
  {"DeclareRobustCommand", CmdNewCommand,           kDeclareRobustCommand},
  {"newenvironment",    CmdNewEnvironment,          kNewCommand},
  {"renewenvironment",  CmdNewEnvironment,          kRenewCommand},
  {"DeclareMathOperator", CmdDeclareMathOperator,    0},
  {"def",               CmdDef,                      0},
  {"gdef",              CmdDef,                     kDefGlobal},
  {"edef",              CmdDef,                     kDefExpand},
  {"xdef",              CmdDef,                     kDefGlobal | kDefExpand},
  {"let",               CmdLet,                      0},
  {"global",            CmdGlobal,                   0},
  {"long",              CmdIgnore,                   0},
  {"protected",         CmdIgnore,                   0},
  {"makeatletter",      CmdMakeAtLetter,             1},
  {"makeatother",       CmdMakeAtLetter,             0},
  {"iftrue",            CmdIfConstant,               1},
  {"iffalse",           CmdIfConstant,               0},
  {"ifx",               CmdIfx,                      0},
  {"if",                CmdIfCharacters,             0},
  {"ifdefined",         CmdIfDefined,                0},
  {"newif",             CmdNewIf,                    0},
  {"begingroup",        CmdBeginGroup,               0},
  {"endgroup",          CmdEndGroup,                 0},
  {"",                  nullptr,                     0},
};

// Under target=modern: the environments of today's LaTeX, looked up after
// the others.
const CommandArray params_modern[] = {
  {"proof",             CmdProof,                    0},
  {"align",             CmdAmsDisplay,              kRenderAlign},
  {"align*",            CmdAmsDisplay,              kRenderAlignStar},
  {"gather",            CmdAmsDisplay,              kRenderGather},
  {"gather*",           CmdAmsDisplay,              kRenderGatherStar},
  {"multline",          CmdAmsDisplay,              kRenderMultline},
  {"multline*",         CmdAmsDisplay,              kRenderMultlineStar},
  {"flalign",           CmdAmsDisplay,              kRenderFlalign},
  {"flalign*",          CmdAmsDisplay,              kRenderFlalignStar},
  {"equation*",         CmdAmsDisplay,              kRenderEquationStar},
  {"",                  nullptr,                     0},
};
// clang-format on

const CommandTables kTables = {
    .levels = kLevelTables,
    .params = params,
    .symbols = kControlSymbols,
    .symbols_in_tabbing = kControlSymbolsInTabbing,
    .environment_levels = kEnvironmentLevels,
    .params_keep_going = params_keep_going,
    .commands_modern = commands_modern,
    .params_modern = params_modern,
};

const CommandIndex kIndex(kTables);

const TopicHooks kHooks = {
    .empty_line = CmdPar,
    .before_text = DoBeginparagraph,
    .formula_delimiter = CmdFormula,
    .exponent = CmdExponent,
    .alignment_tab = TabulationChar,
    .german_quote = TranslateGerman,
    .document_macro = ExpandDocumentMacro,
    .document_macro_environment = ExpandDocumentEnvironment,
    .direct_command = TryDirectConvert,
    .ignored_command = TryVariableIgnore,
    .document_environment = TheoremEnvironment,
    .undefined_environment = CmdUnknownEnvir,
    .tabular_line_end = TabularDbleSlash,
};

}  // namespace

const CommandIndex& QuilletTables() { return kIndex; }
const TopicHooks& QuilletHooks() { return kHooks; }
