// The command tables of the converter and the hooks through which the scanner
// reaches the topics: the one file that names every topic's handlers, so that
// the core names none.  The tables are data: one row per name, in the order
// the lookup meets them; related names share a handler and differ in
// parameter, which is written by its name: a LevelCode, or the enum that the
// handler's header declares for its codes (0 where the handler reads none).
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
//   core/tables.h, named for the moment it serves, called from the core);
// - a command or environment that only target=modern knows, or that means
//   something else there: a row in commands_modern or params_modern, which
//   are looked up before the others and which the classic tables leave out.
// Output that differs between target=classic and target=modern is no row
// here and no branch in a handler: the handler writes through the writer of
// the target (writer.h says how to add an entry; writers.cpp wires them).
// The topic's state goes elsewhere: see conversion.h.

#include "tables_and_hooks.h"

#include "bibliography/bbl_files.h"
#include "bibliography/citations.h"
#include "bibliography/reference_list.h"
#include "characters/accents.h"
#include "characters/colours.h"
#include "characters/document_language.h"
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
#include "document/boxes.h"
#include "document/class.h"
#include "document/contents.h"
#include "document/dropped.h"
#include "document/footnotes.h"
#include "document/references.h"
#include "document/short_verb.h"
#include "document/rtf_lists.h"
#include "document/hyperlinks.h"
#include "document/include.h"
#include "document/letters.h"
#include "document/listings.h"
#include "document/lists.h"
#include "document/paragraphs.h"
#include "document/preamble_output.h"
#include "document/theorems.h"
#include "document/titles.h"
#include "document/verbatim.h"
#include "figures/captions.h"
#include "figures/floats.h"
#include "figures/graphics.h"
#include "macros/conditionals.h"
#include "macros/define.h"
#include "macros/expansion.h"
#include "math/display_numbers.h"
#include "math/equations.h"
#include "math/formulas.h"
#include "tables/tabbing.h"
#include "tables/rtf_tables.h"
#include "tables/tabular.h"

namespace {

// clang-format off
const CommandArray commands[] = {
  {"begin",             CmdBeginEnd,                 kBeginCommand},
  {"end",               CmdBeginEnd,                 kEndCommand},
  {"today",             CmdToday,                    0},
  {"footnote",          CmdFootNote,                 0},
  {"underline",         CmdCharFormat,               kUnderline},
  {"tiny",              CmdFontSize,                 kSizeTiny},
  {"scriptsize",        CmdFontSize,                 kSizeScriptsize},
  {"footnotesize",      CmdFontSize,                 kSizeFootnotesize},
  {"small",             CmdFontSize,                 kSizeSmall},
  {"normalsize",        CmdFontSize,                 kSizeNormalsize},
  {"large",             CmdFontSize,                 kSizelarge},
  {"Large",             CmdFontSize,                 kSizeLarge},
  {"LARGE",             CmdFontSize,                 kSizeLARGE},
  {"huge",              CmdFontSize,                 kSizehuge},
  {"Huge",              CmdFontSize,                 kSizeHuge},
  {"HUGE",              CmdFontSize,                 kSizeHUGE},
  {"LaTeX",             CmdLogo,                     kLogoLaTeX},
  {"LaTeXe",            CmdLogo,                     kLogoLaTeXe},
  {"TeX",               CmdLogo,                     kLogoTeX},
  {"SLiTeX",            CmdLogo,                     kLogoSLiTeX},
  {"BibTeX",            CmdLogo,                     kLogoBibTeX},
  {"acute",             CmdRApostrophChar,           0},
  {"grave",             CmdLApostrophChar,           0},
  {"hat",               CmdSpitzeChar,               0},
  {"tilde",             CmdTildeChar,                0},
  {"ldots",             CmdLdots,                    0},
  {"em",                CmdEmphasize,                0},
  {"maketitle",         CmdTitle,                    kMakeTitle},
  {"title",             CmdTitle,                    kStoreTitle},
  {"author",            CmdTitle,                    kStoreAuthor},
  {"date",              CmdTitle,                    kStoreDate},
  {"section",           CmdSection,                  kSection},
  {"caption",           CmdSection,                  kSubsection},
  {"chapter",           CmdSection,                  kChapter},
  {"subsection",        CmdSection,                  kSubsection},
  {"subsubsection",     CmdSection,                  kSubsubsection},
  {"part",              CmdSection,                  kPart},
  {"paragraph",         CmdSection,                  kParagraph},
  {"subparagraph",      CmdSection,                  kSubparagraph},
  {"c",                 CmdCedillaChar,              0},
  {"appendix",          CmdIgnore,                   0},
  {"protect",           CmdIgnore,                   0},
  {"frenchspacing",     CmdIgnore,                   0},
  {"nonfrenchspacing",  CmdIgnore,                   0},
  {"samepage",          CmdIgnore,                   0},
  {"clearpage",         CmdNewPage,                  kClearPage},
  {"cleardoublepage",   CmdNewPage,                  kClearPage},
  {"newpage",           CmdNewPage,                  kNewPage},
  {"mbox",              CmdMbox,                     0},
  {"hbox",              CmdMbox,                     0},
  {"rm",                CmdSetFont,                  kFontRoman},
  {"rmfamily",          CmdSetFont,                  kFontRomanFamily},
  {"bf",                CmdSetFont,                  kFontBold},
  {"bfseries",          CmdSetFont,                  kFontBoldSeries},
  {"sl",                CmdSetFont,                  kFontSlanted},
  {"slshape",           CmdSetFont,                  kFontSlantedShape},
  {"it",                CmdSetFont,                  kFontItalic},
  {"sf",                CmdSetFont,                  kFontSans},
  {"sc",                CmdSetFont,                  kFontSmallCaps},
  {"sffamily",          CmdSetFont,                  kFontSansFamily},
  {"scfamily",          CmdSetFont,                  kFontSmallCapsFamily},
  {"tt",                CmdSetFont,                  kFontTypewriter},
  {"ttfamily",          CmdSetFont,                  kFontTypewriterFamily},
  {"upshape",           CmdSetFont,                  kFontUprightShape},
  {"mdseries",          CmdSetFont,                  kFontMediumSeries},
  {"textbf",            CmdTextSetFont,              kFontBold},
  {"textsl",            CmdTextSetFont,              kFontSlanted},
  {"textit",            CmdTextSetFont,              kFontItalic},
  {"texttt",            CmdTextSetFont,              kFontTypewriter},
  {"textrm",            CmdTextSetFont,              kFontRoman},
  {"textsc",            CmdTextSetFont,              kFontSmallCaps},
  {"textsuperscript",   CmdSuperscript,              0},
  {"degree",            CmdFrenchAbbrev,             kFrenchDegree},
  {"ier",               CmdFrenchAbbrev,             kFrenchIer},
  {"iere",              CmdFrenchAbbrev,             kFrenchIere},
  {"iers",              CmdFrenchAbbrev,             kFrenchIers},
  {"ieres",             CmdFrenchAbbrev,             kFrenchIeres},
  {"ieme",              CmdFrenchAbbrev,             kFrenchIeme},
  {"iemes",             CmdFrenchAbbrev,             kFrenchIemes},
  {"numero",            CmdFrenchAbbrev,             kFrenchNumero},
  {"numeros",           CmdFrenchAbbrev,             kFrenchNumeros},
  {"Numero",            CmdFrenchAbbrev,             kFrenchNumeroCap},
  {"Numeros",           CmdFrenchAbbrev,             kFrenchNumerosCap},
  {"degres",            CmdFrenchAbbrev,             kFrenchDegree},
  {"textdegree",        CmdFrenchAbbrev,             kFrenchDegree},
  {"primo",             CmdFrenchAbbrev,             kFrenchPrimo},
  {"secundo",           CmdFrenchAbbrev,             kFrenchSecundo},
  {"tertio",            CmdFrenchAbbrev,             kFrenchTertio},
  {"quarto",            CmdFrenchAbbrev,             kFrenchQuarto},
  {"fup",               CmdFrenchAbbrev,             kFrenchFup},
  {"include",           CmdInclude,                  0},
  {"input",             CmdInclude,                  0},
  {"verb",              CmdVerb,                     0},
  {"onecolumn",         CmdColumn,                   kOneColumn},
  {"twocolumn",         CmdColumn,                   kTwoColumn},
  {"flushbottom",       CmdBottom,                   0},
  {"raggedbottom",      CmdBottom,                   0},
  {"setlength",         CmdIgnoreParameter,          kTwoArgs},
  {"footnotemark",      CmdIgnoreParameter,          kOptArg},
  {"footnotetext",      CmdIgnoreParameter,          kOptOneArg},
  {"newlength",         CmdIgnoreParameter,          kOneArg},
  {"bibliography",      CmdIgnoreParameter,          kOneArg},
  {"newsavebox",        CmdIgnoreParameter,          kOneArg},
  {"usebox",            CmdIgnoreParameter,          kOneArg},
  {"hspace",            CmdIgnoreParameter,          kOneArg},
  {"addvspace",         CmdIgnoreParameter,          kOneArg},
  {"addcontentsline",   CmdIgnoreParameter,          kThreeArgs},
  {"addcontents",       CmdIgnoreParameter,          kTwoArgs},
  {"numberline",        CmdIgnoreParameter,          kTwoArgs},
  {"stretch",           CmdIgnoreParameter,          kOneArg},
  {"typeaout",          CmdIgnoreParameter,          kOneArg},
  {"index",             CmdIgnoreParameter,          kOneArg},
  {"indexentry",        CmdIgnoreParameter,          kTwoArgs},
  {"glossary",          CmdIgnoreParameter,          kOneArg},
  {"glossaryentry",     CmdIgnoreParameter,          kTwoArgs},
  {"typeout",           CmdIgnoreParameter,          kOneArg},
  {"Typein",            CmdIgnoreParameter,          kOptOneArg},
  {"includeonly",       CmdIgnoreParameter,          kOneArg},
  {"nocite",            CmdIgnoreParameter,          kOneArg},
  {"stepcounter",       CmdIgnoreParameter,          kOneArg},
  {"refstepcounter",    CmdIgnoreParameter,          kOneArg},
  {"fnsymbol",          CmdIgnoreParameter,          kOneArg},
  {"Alph",              CmdIgnoreParameter,          kOneArg},
  {"alph",              CmdIgnoreParameter,          kOneArg},
  {"Roman",             CmdIgnoreParameter,          kOneArg},
  {"roman",             CmdIgnoreParameter,          kOneArg},
  {"arabic",            CmdIgnoreParameter,          kOneArg},
  {"value",             CmdIgnoreParameter,          kOneArg},
  {"newenvironment",    CmdIgnoreParameter,          kOptThreeArgs},
  {"renewenvironment",  CmdIgnoreParameter,          kOptThreeArgs},
  {"newtheorem",        CmdIgnoreParameter,          kOptTwoArgs},
  {"renewtheorem",      CmdIgnoreParameter,          kOptTwoArgs},
  {"newcounter",        CmdIgnoreParameter,          kOptOneArg},
  {"makebox",           CmdIgnoreParameter,          kTwoOptsOneArg},
  {"framebox",          CmdIgnoreParameter,          kTwoOptsOneArg},
  {"sbox",              CmdIgnoreParameter,          kTwoArgs},
  {"savebox",           CmdIgnoreParameter,          kTwoOptsTwoArgs},
  {"parbox",            CmdIgnoreParameter,          kOptTwoArgs},
  {"rule",              CmdIgnoreParameter,          kOptTwoArgs},
  {"raisebox",          CmdIgnoreParameter,          kTwoOptsTwoArgs},
  {"newfont",           CmdIgnoreParameter,          kTwoArgs},
  {"addtolength",       CmdIgnoreParameter,          kTwoArgs},
  {"settowidth",        CmdIgnoreParameter,          kTwoArgs},
  {"pagebreak",         CmdIgnoreParameter,          kOptArg},
  {"nopagebreak",       CmdIgnoreParameter,          kOptArg},
  {"linebreak",         CmdIgnoreParameter,          kOptArg},
  {"nolinebreak",       CmdIgnoreParameter,          kOptArg},
  {"typein",            CmdIgnoreParameter,          kOptOneArg},
  {"cite",              CmdIgnoreParameter,          kOptOneArg},
  {"marginpar",         CmdIgnoreParameter,          kOptOneArg},
  {"addtocounter",      CmdIgnoreParameter,          kTwoArgs},
  {"setcounter",        CmdIgnoreParameter,          kTwoArgs},
  {"pagestyle",         CmdIgnoreParameter,          kOneArg},
  {"pagenumbering",     CmdIgnoreParameter,          kOneArg},
  {"markboth",          CmdIgnoreParameter,          kTwoArgs},
  {"markright",         CmdIgnoreParameter,          kOneArg},
  {"thanks",            CmdIgnoreParameter,          kOneArg},
  {"bibliographystyle", CmdIgnoreParameter,          kOneArg},
  {"cline",             CmdIgnoreParameter,          kOneArg},
  {"label",             CmdLabel,                    kSetLabel},
  {"ref",               CmdLabel,                    kRefPlain},
  {"pageref",           CmdLabel,                    kRefPage},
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
  {"medskip",           CmdSkip,                     kMedSkip},
  {"bigskip",           CmdSkip,                     kBigSkip},
  {"smallskip",         CmdSkip,                     kSmallSkip},
  {"noindent",          CmdNoindent,                 kNoindent},
  {"parindent",         CmdNoindent,                 kParindent},
  {"paperwidth",        CmdPaper,                    kPaperWidth},
  {"paperheight",       CmdPaper,                    kPaperHeight},
  {"textwidth",         CmdPaper,                    kTextWidth},
  {"textheight",        CmdPaper,                    kTextHeight},
  {"hoffset",           CmdPaper,                    kHoffset},
  {"voffset",           CmdPaper,                    kVoffset},
  {"vspace",            CmdVspace,                   0},
  {"",                  nullptr,                     0},
};

const CommandArray HeaderCommands[] = {
  {"documentstyle",     CmdDocumentStyle,            0},
  {"documentclass",     CmdDocumentStyle,            0},
  {"setlength",         CmdIgnoreParameter,          kTwoArgs},
  {"pagestyle",         CmdIgnoreParameter,          kOneArg},
  {"pagenumbering",     CmdIgnoreParameter,          kOneArg},
  {"markboth",          CmdIgnoreParameter,          kTwoArgs},
  {"markright",         CmdIgnoreParameter,          kOneArg},
  {"newlength",         CmdIgnoreParameter,          kOneArg},
  {"title",             CmdTitle,                    kStoreTitle},
  {"usepackage",        CmdUsePackage,               0},
  {"author",            CmdTitle,                    kStoreAuthor},
  {"date",              CmdTitle,                    kStoreDate},
  {"begin",             CmdBeginEnd,                 kBeginCommand},
  {"newcommand",        CmdIgnoreParameter,          kOptTwoArgs},
  {"renewcommand",      CmdIgnoreParameter,          kOptTwoArgs},
  {"def",               CmdIgnoreDef,                0},
  {"flushbottom",       CmdBottom,                   0},
  {"raggedbottom",      CmdBottom,                   0},
  {"thanks",            CmdIgnoreParameter,          kOneArg},
  {"address",           CmdAddress,                  0},
  {"signature",         CmdSignature,                0},
  {"opening",           CmdOpening,                  0},
  {"closing",           CmdClosing,                  0},
  {"ps",                CmdPs,                       0},
  {"",                  nullptr,                     0},
};

// What an itemize level adds while it is open. Three classic environments end up here: itemize,
// list and narrowitemize all give CmdList the code kLevelItemize, and kLevelTables turns that code
// into this table. The parameter repeats the level code because CmdItem serves the three kinds of
// list and is told by it which kind the \item belongs to. `commands` has no row for \item, so the
// name gets its meaning from the list's level; a row there would give \item a meaning outside
// lists as well.
const CommandArray ItemizeCommands[] = {
  {"item",              CmdItem,                     kLevelItemize},
  {"",                  nullptr,                     0},
};

// The same handler as for itemize, with the other code. Three rows have to agree on
// kLevelEnumerate: the one for enumerate in `params`, which passes it to CmdList; the one in
// kLevelTables, which leads from the code to this table; and the \item row below, which hands it
// to CmdItem. For example \begin{enumerate} reaches CmdList with kLevelEnumerate and kBeginFlag,
// and the \item after it reaches CmdItem with kLevelEnumerate. With kLevelItemize in the row
// below, CmdItem would be told of an itemize list inside an enumerate level.
const CommandArray EnumerateCommands[] = {
  {"item",              CmdItem,                     kLevelEnumerate},
  {"",                  nullptr,                     0},
};

// The \item of a description list. It shares CmdItem with the other lists, so whatever sets a
// description item apart has to be decided in that handler from kLevelDescription. The table holds
// nothing but what the level adds: a command such as \textbf inside the list is still found in the
// document level's table, because the lookup covers the tables of the open levels and not just the
// innermost one. Hence a command that should work in lists and outside them belongs in `commands`,
// not here.
const CommandArray DescriptionCommands[] = {
  {"item",              CmdItem,                     kLevelDescription},
  {"",                  nullptr,                     0},
};

// Under target=modern the items of RTF lists (rtf_lists.h).
const CommandArray RtfItemizeCommands[] = {
  {"item",              CmdRtfItem,                  kLevelItemize},
  {"",                  nullptr,                     0},
};

// Takes the place of EnumerateCommands under target=modern, through the row for kLevelEnumerate in
// kLevelTablesModern. The level code is the same for both targets; what changes is the table it
// leads to. Two modern environments use it, enumerate and compactenum, since both give CmdRtfList
// the code kLevelEnumerate. CmdRtfList and CmdRtfItem belong together as CmdList and CmdItem do: a
// list opened by one pair's environment handler should get its items from the same pair.
const CommandArray RtfEnumerateCommands[] = {
  {"item",              CmdRtfItem,                  kLevelEnumerate},
  {"",                  nullptr,                     0},
};

// Serves description and compactdesc, which both open kLevelDescription through CmdRtfList. The
// table depends on its row in kLevelTablesModern: without that row the level would still open, but
// its code would lead to the classic DescriptionCommands, and \item would call CmdItem inside a
// list that CmdRtfList had begun. A further kind of RTF list therefore needs its environment in
// params_modern, a table like this one and a row in kLevelTablesModern, and the level code in all
// three must be the same.
const CommandArray RtfDescriptionCommands[] = {
  {"item",              CmdRtfItem,                  kLevelDescription},
  {"",                  nullptr,                     0},
};

// Only the part of tabbing that is spelled as a word. The rest is made of control symbols, which
// are not looked up in level tables: \> is in kControlSymbols for CmdTabjump, and
// kControlSymbolsInTabbing turns \= from the macron accent into CmdTabset and makes \', \` and \-
// do nothing. So a new tabbing command made of letters goes here, and one made of a backslash and
// a sign goes there. kLevelTablesModern has no row for kLevelTabbing, so both targets use this
// table.
const CommandArray TabbingCommands[] = {
  {"kill",              CmdTabkill,                  0},
  {"",                  nullptr,                     0},
};

// The commands of a classic tabular. \cline has a second row in `commands`, where
// CmdIgnoreParameter handles it with kOneArg; for a rule to be drawn by CmdCline the tabular
// level's row must be met before the document's. \hline has no row there and is known just inside
// a table. Under target=modern RtfTabularCommands replaces this table instead of extending it,
// which is why it repeats both rows; a command added here for both targets has to be added there
// too.
const CommandArray TabularCommands[] = {
  {"hline",             CmdHline,                    0},
  {"cline",             CmdCline,                    0},
  {"",                  nullptr,                     0},
};

// Under target=modern the commands of a table's rows and cells (rtf_tables.h).
const CommandArray RtfTabularCommands[] = {
  {"hline",             CmdHline,                    0},
  {"cline",             CmdCline,                    0},
  {"multicolumn",       CmdMulticolumn,              0},
  {"multirow",          CmdMultirow,                 0},
  {"toprule",           CmdBooktabs,                 kTopRule},
  {"midrule",           CmdBooktabs,                 kMidRule},
  {"bottomrule",        CmdBooktabs,                 kBottomRule},
  {"cmidrule",          CmdBooktabs,                 kCmidRule},
  {"specialrule",       CmdBooktabs,                 kSpecialRule},
  {"addlinespace",      CmdBooktabs,                 kAddLineSpace},
  {"morecmidrules",     CmdBooktabs,                 kMoreCmidRules},
  {"endfirsthead",      CmdLongtablePart,            kEndFirstHead},
  {"endhead",           CmdLongtablePart,            kEndHead},
  {"endfoot",           CmdLongtablePart,            kEndFoot},
  {"endlastfoot",       CmdLongtablePart,            kEndLastFoot},
  {"tabularnewline",    CmdTabularNewline,           0},
  {"",                  nullptr,                     0},
};

// The parts of a letter, brought by kLevelLetter when the letter environment opens it through
// CmdLetter. The same five names, with the same handlers and parameters, also stand at the end of
// HeaderCommands, so that \address or \signature acts alike whether it is written in the preamble
// or inside the letter. The two sets are separate rows: a change to one handler has to be made in
// both places, or the same command would act differently on either side of \begin{letter}.
// `commands` holds none of the five.
const CommandArray LetterCommands[] = {
  {"address",           CmdAddress,                  0},
  {"signature",         CmdSignature,                0},
  {"opening",           CmdOpening,                  0},
  {"closing",           CmdClosing,                  0},
  {"ps",                CmdPs,                       0},
  {"",                  nullptr,                     0},
};

// The named commands of German mode; the shorthands that begin with a double quote do not pass
// through here but through the double_quote hook. Each row's code selects a case in GermanPrint:
// \glqq gives kGermanGlqq, which writes \ldblquote and a space that ends the control word, so that
// a following letter is not read as part of it. A code without a case there writes nothing. Under
// target=modern commands_modern has glqq, glq, grqq and grq and is looked up first, which leaves
// \ck as the one row here that is still reached.
const CommandArray GermanModeCommands[] = {
  {"ck",                GermanPrint,                 kGermanCk},
  {"glqq",              GermanPrint,                 kGermanGlqq},
  {"glq",               GermanPrint,                 kGermanGlq},
  {"grqq",              GermanPrint,                 kGermanGrqq},
  {"grq",               GermanPrint,                 kGermanGrq},
  {"",                  nullptr,                     0},
};

// Inside the reference list: \bibitem, and what BibTeX styles write into
// the entries.
const CommandArray BibliographyCommands[] = {
  {"bibitem",           CmdBibItem,                  0},
  {"newblock",          CmdIgnore,                   0},
  {"penalty",           CmdEntryCommand,             kPenalty},
  {"natexlab",          CmdEntryCommand,             kNatexlab},
  {"bibinfo",           CmdEntryCommand,             kBibinfo},
  {"bibfield",          CmdEntryCommand,             kBibinfo},
  {"doi",               CmdEntryCommand,             kDoi},
  {"urlprefix",         CmdEntryCommand,             kUrlPrefix},
  {"BIBentryALTinterwordspacing", CmdIgnore,         0},
  {"BIBentrySTDinterwordspacing", CmdIgnore,         0},
  {"",                  nullptr,                     0},
};

// For a level that needs its own scope but brings no commands. Its one row is the nameless end
// row, so a search of it stops at once without a match and goes on to the other open levels.
// BeginRaised in language.cpp shows the use: it pushes kLevelGroup to keep a smaller font size to
// the raised letters, and the commands inside still come from the levels around it. Such a level
// names this list rather than nullptr, because a null table beside code 0 is what ends
// kLevelTables.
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
  {kLevelFloat,           empty_list},
  {kLevelSubfloat,        empty_list},
  {kLevelBibliography,    BibliographyCommands},
  {kLevelUndefined,       empty_list},
  {0,                     nullptr},
};

// Under target=modern: the tables that these level codes bring instead.
const LevelTable kLevelTablesModern[] = {
  {kLevelItemize,         RtfItemizeCommands},
  {kLevelEnumerate,       RtfEnumerateCommands},
  {kLevelDescription,     RtfDescriptionCommands},
  {kLevelTabular,         RtfTabularCommands},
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
  {'(',  nullptr,         CmdFormula,         kFormulaOpenParen},
  {')',  nullptr,         CmdFormula,         kFormulaCloseParen},
  {'[',  nullptr,         CmdFormula,         kFormulaOpenBracket},
  {']',  nullptr,         CmdFormula,         kFormulaCloseBracket},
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
  {"document",          Environment,                 kLevelDocument},
  {"tabbing",           Tabbing,                     kLevelTabbing},
  {"figure",            CmdIgnoreFigure,             kSkipFigure},
  {"figure*",           CmdIgnoreFigure,             kSkipFigureStar},
  {"minipage",          CmdIgnoreFigure,             kSkipMinipage},
  {"em",                Format,                      kEmEnvironment},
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
  {"tabular*",          CmdTabular,                  kTabularStar},
  {"math",              CmdFormula2,                 kFormulaMath},
  {"displaymath",       CmdFormula2,                 kFormulaDisplayMath},
  {"equation",          CmdFormula2,                 kFormulaEquation},
  {"picture",           CmdFigure,                   kRenderPicture},
  {"music",             CmdFigure,                   kRenderMusic},
  {"letter",            CmdLetter,                   kLevelLetter},
  {"table",             CmdTable,                    kTable},
  {"table*",            CmdTable,                    kTableStar},
  {"caption",           CmdCaptionEnvironment,       kSubsection},
  {"thebibliography",   CmdIgnoreEnvironment,        kSkipBibliography},
  {"abstract",          CmdAbstract,                 0},
  {"titlepage",         CmdTitlepage,                0},
  {"array",             CmdArray,                    kArray},
  {"eqnarray",          CmdArray,                    kEqnarray},
  {"eqnarray*",         CmdArray,                    kEqnarrayStar},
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
  {"emph",              CmdTextSetFont,              kFontEmph},
  {"textsf",            CmdTextSetFont,              kFontSansFamily},
  {"textup",            CmdTextSetFont,              kFontUpright},
  {"textmd",            CmdTextSetFont,              kFontMedium},
  {"textnormal",        CmdTextSetFont,              kFontNormal},
  {"itshape",           CmdSetFont,                  kFontItalicShape},
  {"scshape",           CmdSetFont,                  kFontSmallCapsShape},
  {"normalfont",        CmdSetFont,                  kFontNormal},
  {"url",               CmdLink,                     kLinkUrl},
  {"nolinkurl",         CmdLink,                     kLinkNoLink},
  {"href",              CmdLink,                     kLinkHref},
  {"eqref",             CmdLabel,                    kRefEquation},
  {"autoref",           CmdLabel,                    kRefAuto},
  {"cref",              CmdLabel,                    kRefClever},
  {"Cref",              CmdLabel,                    kRefCleverCap},
  {"title",             CmdTitleWithShortForm,       kStoreTitle},
  {"author",            CmdTitleWithShortForm,       kStoreAuthor},
  {"and",               CmdAuthorAnd,                0},
  {"caption",           CmdCaption,                  0},
  {"newtheorem",        CmdNewTheorem,               0},
  {"theoremstyle",      CmdTheoremStyle,             0},
  {"nonumber",          CmdIgnore,                   0},
  {"notag",             CmdIgnore,                   0},
  {"tag",               CmdIgnoreParameter,          kOneArg},
  {"appendix",          CmdAppendix,                 0},
  {"frontmatter",       CmdBookMatter,               kFrontMatter},
  {"mainmatter",        CmdBookMatter,               kMainMatter},
  {"backmatter",        CmdBookMatter,               kBackMatter},
  {"thanks",            CmdThanks,                   0},
  {"includegraphics",   CmdIncludeGraphics,          kIncludeGraphics},
  {"epsfig",            CmdIncludeGraphics,          kEpsfig},
  {"psfig",             CmdIncludeGraphics,          kEpsfig},
  {"epsfbox",           CmdIncludeGraphics,          kEpsfbox},
  {"epsffile",          CmdIncludeGraphics,          kEpsfbox},
  {"graphicspath",      CmdGraphicsPath,             0},
  {"DeclareGraphicsExtensions", CmdGraphicsExtensions, 0},
  {"centering",         CmdAlignment,                'c'},
  {"raggedright",       CmdAlignment,                'l'},
  {"raggedleft",        CmdAlignment,                'r'},
  {"subfloat",          CmdSubfloat,                 kSubfloat},
  {"subfigure",         CmdSubfloat,                 kSubfloat},
  {"subcaptionbox",     CmdSubfloat,                 kSubcaptionBox},
  {"subcaption",        CmdSubcaption,               0},
  {"captionof",         CmdCaptionOf,                0},
  {"tableofcontents",   CmdContentsList,             kTableOfContents},
  {"listoffigures",     CmdContentsList,             kListOfFigures},
  {"listoftables",      CmdContentsList,             kListOfTables},
  {"addcontentsline",   CmdAddContentsLine,          0},
  {"cite",              CmdCite,                     kCite},
  {"citep",             CmdCite,                     kCiteP},
  {"citet",             CmdCite,                     kCiteT},
  {"citeauthor",        CmdCite,                     kCiteAuthor},
  {"citeyear",          CmdCite,                     kCiteYear},
  {"citeyearpar",       CmdCite,                     kCiteYearPar},
  {"citealt",           CmdCite,                     kCiteAlt},
  {"citealp",           CmdCite,                     kCiteAlp},
  {"citenum",           CmdCite,                     kCiteNum},
  {"nocite",            CmdCite,                     kNoCite},
  {"Cite",              CmdCite,                     kCite | kCiteCapital},
  {"Citep",             CmdCite,                     kCiteP | kCiteCapital},
  {"Citet",             CmdCite,                     kCiteT | kCiteCapital},
  {"Citeauthor",        CmdCite,                     kCiteAuthor | kCiteCapital},
  {"Citealt",           CmdCite,                     kCiteAlt | kCiteCapital},
  {"Citealp",           CmdCite,                     kCiteAlp | kCiteCapital},
  {"parencite",         CmdCite,                     kCiteP},
  {"Parencite",         CmdCite,                     kCiteP | kCiteCapital},
  {"textcite",          CmdCite,                     kCiteT},
  {"Textcite",          CmdCite,                     kCiteT | kCiteCapital},
  {"autocite",          CmdCite,                     kCiteP},
  {"Autocite",          CmdCite,                     kCiteP | kCiteCapital},
  {"setcitestyle",      CmdSetCiteStyle,             0},
  {"bibliography",      CmdBibliography,             0},
  {"bibliographystyle", CmdBibliographyStyle,        0},
  {"addbibresource",    CmdAddBibResource,           0},
  {"printbibliography", CmdPrintBibliography,        0},
  {"figurename",        CmdDocumentName,             kNameFigure},
  {"tablename",         CmdDocumentName,             kNameTable},
  {"contentsname",      CmdDocumentName,             kNameContents},
  {"listfigurename",    CmdDocumentName,             kNameListOfFigures},
  {"listtablename",     CmdDocumentName,             kNameListOfTables},
  {"refname",           CmdDocumentName,             kNameReferences},
  {"bibname",           CmdDocumentName,             kNameBibliography},
  {"abstractname",      CmdDocumentName,             kNameAbstract},
  {"appendixname",      CmdDocumentName,             kNameAppendix},
  {"footnotetext",      CmdDropContent,              kDropFootnoteText},
  {"setcounter",        CmdListCounter,              kSetCounter},
  {"addtocounter",      CmdListCounter,              kAddToCounter},
  {"newline",           CmdNewline,                  0},
  {"shortstack",        CmdStackedLines,             0},
  {"makecell",          CmdStackedLines,             0},
  {"thead",             CmdStackedLines,             0},
  {"setlength",         CmdSetLengthInTables,        0},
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
  // The text that target=modern keeps: accents and letters, boxes, colours,
  // short verbatim and file listings, babel's language switches and quotes.
  {"u",                 CmdAccent,                   kBreve},
  {"v",                 CmdAccent,                   kCaron},
  {"H",                 CmdAccent,                   kDoubleAcute},
  {"k",                 CmdAccent,                   kOgonek},
  {"r",                 CmdAccent,                   kRing},
  {"d",                 CmdAccent,                   kDotBelow},
  {"b",                 CmdAccent,                   kMacronBelow},
  {"t",                 CmdAccent,                   kTie},
  {"i",                 CmdTextCharacter,            0x0131},
  {"j",                 CmdTextCharacter,            0x0237},
  {"l",                 CmdTextCharacter,            0x0142},
  {"L",                 CmdTextCharacter,            0x0141},
  {"o",                 CmdTextCharacter,            0x00F8},
  {"O",                 CmdTextCharacter,            0x00D8},
  {"ae",                CmdTextCharacter,            0x00E6},
  {"AE",                CmdTextCharacter,            0x00C6},
  {"oe",                CmdTextCharacter,            0x0153},
  {"OE",                CmdTextCharacter,            0x0152},
  {"aa",                CmdTextCharacter,            0x00E5},
  {"AA",                CmdTextCharacter,            0x00C5},
  {"ss",                CmdTextCharacter,            0x00DF},
  {"dh",                CmdTextCharacter,            0x00F0},
  {"DH",                CmdTextCharacter,            0x00D0},
  {"th",                CmdTextCharacter,            0x00FE},
  {"TH",                CmdTextCharacter,            0x00DE},
  {"ng",                CmdTextCharacter,            0x014B},
  {"NG",                CmdTextCharacter,            0x014A},
  {"makebox",           CmdBox,                      kBoxMake},
  {"framebox",          CmdBox,                      kBoxFrame},
  {"fbox",              CmdBox,                      kBoxFbox},
  {"raisebox",          CmdBox,                      kBoxRaise},
  {"parbox",            CmdBox,                      kBoxParbox},
  {"sbox",              CmdBox,                      kBoxSave},
  {"savebox",           CmdBox,                      kBoxSaveWidth},
  {"usebox",            CmdBox,                      kBoxUse},
  {"hbox",              CmdBox,                      kBoxTexLine},
  {"vbox",              CmdBox,                      kBoxTexVertical},
  {"vtop",              CmdBox,                      kBoxTexVertical},
  {"captionsetup",      CmdIgnoreParameter,          kOptOneArg},
  {"marginpar",         CmdMarginNote,               0},
  {"textcolor",         CmdColour,                   kTextColour},
  {"color",             CmdColour,                   kColourSwitch},
  {"colorbox",          CmdColour,                   kColourBox},
  {"fcolorbox",         CmdColour,                   kFrameColourBox},
  {"definecolor",       CmdColour,                   kDefineColour},
  {"colorlet",          CmdColour,                   kColourLet},
  {"pagecolor",         CmdColour,                   kPageColour},
  {"MakeShortVerb",     CmdShortVerb,                kMakeShortVerb},
  {"DeleteShortVerb",   CmdShortVerb,                kDeleteShortVerb},
  {"DefineShortVerb",   CmdShortVerb,                kDefineShortVerb},
  {"UndefineShortVerb", CmdShortVerb,                kUndefineShortVerb},
  {"verbatiminput",     CmdFileListing,              kVerbatimInput},
  {"lstinputlisting",   CmdFileListing,              kLstInputListing},
  {"VerbatimInput",     CmdFileListing,              kFancyVerbatimInput},
  {"selectlanguage",    CmdSelectLanguage,           kSelectLanguage},
  {"foreignlanguage",   CmdSelectLanguage,           kForeignLanguage},
  {"glqq",              CmdTextCharacter,            0x201E},
  {"grqq",              CmdTextCharacter,            0x201C},
  {"glq",               CmdTextCharacter,            0x201A},
  {"grq",               CmdTextCharacter,            0x2018},
  {"flqq",              CmdTextCharacter,            0x00AB},
  {"frqq",              CmdTextCharacter,            0x00BB},
  {"flq",               CmdTextCharacter,            0x2039},
  {"frq",               CmdTextCharacter,            0x203A},
  {"dq",                CmdTextCharacter,            '"'},
  {"",                  nullptr,                     0},
};

// Under target=modern: the environments of today's LaTeX, looked up before
// the others (the equation environment is a numbered display there, and so
// is eqnarray, whose classic banners mark it as not converted).
const CommandArray params_modern[] = {
  {"document",          CmdDocument,                 kLevelDocument},
  {"proof",             CmdProof,                    0},
  {"minipage",          CmdMinipage,                 0},
  {"otherlanguage",     CmdOtherLanguage,            0},
  {"otherlanguage*",    CmdOtherLanguage,            0},
  {"align",             CmdAmsDisplay,               kRenderAlign},
  {"align*",            CmdAmsDisplay,               kRenderAlignStar},
  {"gather",            CmdAmsDisplay,               kRenderGather},
  {"gather*",           CmdAmsDisplay,               kRenderGatherStar},
  {"multline",          CmdAmsDisplay,               kRenderMultline},
  {"multline*",         CmdAmsDisplay,               kRenderMultlineStar},
  {"flalign",           CmdAmsDisplay,               kRenderFlalign},
  {"flalign*",          CmdAmsDisplay,               kRenderFlalignStar},
  {"equation*",         CmdAmsDisplay,               kRenderEquationStar},
  {"equation",          CmdAmsDisplay,               kRenderEquation},
  {"figure",            CmdFigureFloat,              kFigureFloat},
  {"figure*",           CmdFigureFloat,              kFigureFloatStar},
  {"wrapfigure",        CmdFigureFloat,              kWrapFigure},
  {"subfigure",         CmdSubfigureEnvironment,     0},
  {"thebibliography",   CmdReferenceList,            0},
  {"eqnarray",          CmdAmsDisplay,               kRenderEqnarray},
  {"eqnarray*",         CmdAmsDisplay,               kRenderEqnarrayStar},
  {"itemize",           CmdRtfList,                  kLevelItemize},
  {"enumerate",         CmdRtfList,                  kLevelEnumerate},
  {"description",       CmdRtfList,                  kLevelDescription},
  {"list",              CmdRtfList,                  kLevelItemize | kGenericList},
  {"narrowitemize",     CmdRtfList,                  kLevelItemize},
  {"compactitem",       CmdRtfList,                  kLevelItemize},
  {"compactenum",       CmdRtfList,                  kLevelEnumerate},
  {"compactdesc",       CmdRtfList,                  kLevelDescription},
  {"tabular",           CmdRtfTable,                 kTableTabular},
  {"tabular*",          CmdRtfTable,                 kTableStarWidth},
  {"tabularx",          CmdRtfTable,                 kTableX},
  {"tabulary",          CmdRtfTable,                 kTableY},
  {"longtable",         CmdRtfTable,                 kTableLong},
  {"",                  nullptr,                     0},
};

// Under target=modern and -k: the levels of its own environments, closed by
// their \end (the first row of a code names it) when another closes first.
const EnvironmentLevel kEnvironmentLevelsModern[] = {
  {"figure",            kLevelFloat,            nullptr,      0},
  {"figure*",           kLevelFloat,            nullptr,      0},
  {"wrapfigure",        kLevelFloat,            nullptr,      0},
  {"subfigure",         kLevelSubfloat,         nullptr,      0},
  {"thebibliography",   kLevelBibliography,     nullptr,      0},
  {"compactitem",       kLevelItemize,          nullptr,      0},
  {"compactenum",       kLevelEnumerate,        nullptr,      0},
  {"compactdesc",       kLevelDescription,      nullptr,      0},
  {"",                  0,                      nullptr,      0},
};

// Under target=modern: the control symbols of today's LaTeX that the classic
// RTF does not know.
const ControlSymbol kControlSymbolsModern[] = {
  {'.',  nullptr,         CmdAccent,          kDotAbove},
  {'\\', nullptr,         CmdLineBreakSpaced, 0},
  {0,    nullptr,         nullptr,            0},
};
// clang-format on

// target=classic: the tables of the classic RTF alone.
const CommandTables kClassicTables = {
    .levels = kLevelTables,
    .params = params,
    .symbols = kControlSymbols,
    .symbols_in_tabbing = kControlSymbolsInTabbing,
    .environment_levels = kEnvironmentLevels,
    .params_keep_going = params_keep_going,
    .commands_modern = nullptr,
    .params_modern = nullptr,
    .environment_levels_modern = nullptr,
    .symbols_modern = nullptr,
    .levels_modern = nullptr,
};

// target=modern: the same tables, and its own looked up before them.
constexpr CommandTables WithModernRows(CommandTables tables) {
  // This table is asked before the tables of the open levels, so a name in it hides the same name
  // in `commands` and in any level's table. \caption thus goes to CmdCaption instead of CmdSection
  // with kSubsection, and \cite to CmdCite instead of CmdIgnoreParameter. \section has no row in
  // it and falls through to `commands`. The reach is wide: a row for \item or \hline would take
  // the command away from the lists or tables that define it, so a command meant for one kind of
  // level belongs in that level's modern table.
  tables.commands_modern = commands_modern;
  // Environments are replaced name by name in the same way. \begin{figure} finds CmdFigureFloat
  // here and never gets to CmdIgnoreFigure in `params`, while center, quote, tabbing and verbatim
  // have no modern row and keep their classic handler. \begin and \end look up the same name, so
  // both halves of an environment reach the same handler, told apart by kBeginFlag. Replacing a
  // starred name takes its own row: figure and figure* are separate names, and a row for one
  // leaves the other with the classic handler.
  tables.params_modern = params_modern;
  // These rows matter under -k, when a level is closed because another one ends first. The modern
  // list adds the float, subfloat and reference list levels, and names some list levels a second
  // time. An open itemize level can so be closed by the \end of compactitem; that comes to the
  // same, because params_modern sends both names to CmdRtfList with kLevelItemize. Names that
  // share a code here have to stay interchangeable at their \end, since the first row stands for
  // whichever environment really opened the level: figure* and wrapfigure are closed as figure.
  tables.environment_levels_modern = kEnvironmentLevelsModern;
  tables.symbols_modern = kControlSymbolsModern;
  // This one replaces by level code instead of by command name. Opening kLevelTabular finds
  // RtfTabularCommands here, and its whole set of rows counts in place of TabularCommands; opening
  // kLevelTabbing finds no row and falls back to TabbingCommands in kLevelTables. The modern list
  // can therefore stay short, with three list codes and the tabular code, and a level code added
  // to kLevelTables works for both targets until a modern row is written for it.
  tables.levels_modern = kLevelTablesModern;
  // The parameter was passed by value, so the five assignments changed a copy and the classic set
  // keeps its null pointers, which is what leaves the modern rows out there. The copy holds
  // pointers to tables, not the rows themselves: levels, params, symbols, symbols_in_tabbing,
  // environment_levels and params_keep_going still point to the arrays that the classic set uses.
  // A row added to one of those arrays thus reaches both targets at once.
  return tables;
}
// Derived from the classic set instead of being written out, so that a table added there is part
// of the modern set without a second entry. A table for target=modern alone needs three things: a
// member in CommandTables, nullptr for it in kClassicTables and an assignment in WithModernRows.
// The definition has to stay below kClassicTables, because it reads that object when it is
// initialised, and objects of one source file are initialised in the order in which they are
// defined.
const CommandTables kModernTables = WithModernRows(kClassicTables);

// Handlers for what has no command name to look up, such as an empty line, a & or a double quote.
// Some also serve a row: CmdPar is \par and the empty line, CmdFormula is \( and the formula
// delimiter. One set serves both targets, and a difference lies behind the hook: DoubleQuote asks
// q.writer->language, and the classic answer, ClassicDoubleQuote, turns "a into \'e4 in German
// mode and otherwise writes the quote itself. The names must keep the order in which TopicHooks
// declares its members, as C++ requires of designated initialisers.
const TopicHooks kHooks = {
    .empty_line = CmdPar,
    .before_text = DoBeginparagraph,
    .formula_delimiter = CmdFormula,
    .exponent = CmdExponent,
    .alignment_tab = TabulationChar,
    .double_quote = DoubleQuote,
    .short_verb = ShortVerbatim,
    .document_macro = ExpandDocumentMacro,
    .document_macro_environment = ExpandDocumentEnvironment,
    .direct_command = TryDirectConvert,
    .ignored_command = TryVariableIgnore,
    .document_environment = TheoremEnvironment,
    .undefined_environment = CmdUnknownEnvir,
    .end_paragraph = DoParCmd,
    .tabular_line_end = TabularDbleSlash,
    .display_line_end = DisplayLineEnd,
    .line_break = LineBreakInText,
};

}  // namespace

// Built when first asked for, not before main runs.  The modern tables hold
// the classic ones, so the classic index shares the modern one's slots and
// a run builds one slot table, whichever its target.
const CommandIndex& QuilletTables(RtfTarget target) {
  // Built on the first call for either target, since the classic index below is made from it. A
  // static inside a function is initialised once, when control first passes here, and C++ makes
  // other threads wait until that is done; later calls skip the construction. The index covers the
  // larger set: the modern tables and, through the pointers that WithModernRows copied, the
  // classic ones as well. The first call bears the cost of indexing, so a call that comes early in
  // the run moves that cost there.
  static const CommandIndex modern(kModernTables);
  // Leaving here keeps a modern run from constructing the classic index at all, because the static
  // below is not initialised until control reaches it. The test names kModern and nothing else, so
  // any other target value gets the classic tables; a third target would need its own branch here
  // and its own set of tables.
  if (target == RtfTarget::kModern) return modern;
  // Has to follow `modern`, whose slots it uses. Statics are destroyed in the reverse order of
  // their construction, so this index goes before the one it depends on. Sharing works because the
  // modern set contains the classic tables: a name such as "center" from `params` is already in
  // the slots when a classic run asks for it. If WithModernRows replaced a classic table instead
  // of adding beside it, that table's names would be missing from the shared slots. Passing
  // kClassicTables as well tells the index which tables this target has.
  static const CommandIndex classic(kClassicTables, modern);
  // Both returns hand out a reference to a static object, so the caller may keep it for the rest
  // of the run and must not delete it. Asking again for the same target gives the same object, not
  // a fresh index.
  return classic;
}
// Takes no target, unlike QuilletTables, because the two targets share one set of hooks. kHooks
// sits in the unnamed namespace and has no name outside this source file, so this function is how
// the scanner and the dispatcher get at it. They receive a const reference and can call the
// handlers but not replace them; a hook that should act otherwise for one target does so through
// the writer, as DoubleQuote does.
const TopicHooks& QuilletHooks() { return kHooks; }
