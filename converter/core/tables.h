// What the core needs from the level above it: the command tables as rows
// (the tables of names, which table each level code brings, the control
// symbols) and the few places where the scanner or the dispatcher acts for a
// topic.  The top level (commands.cpp) fills both once, every entry by name;
// the core looks rows up and calls through the hooks, and names no topic.
#pragma once
#include <string>
#include <string_view>

#include "core/state.h"

// One row of a command table: a name, its handler, the parameter it gets.
// A table ends with a row whose name is empty.
struct CommandArray {
  const char* cpCommand;
  Handler func;
  int param;
};

// The command table that the levels of one code bring (PushEnvironment).
// The rows end with one whose table is null.
struct LevelTable {
  int code;                    // a LevelCode
  const CommandArray* table;
};

// One control symbol: a backslash and the one byte after it that is no
// letter.  The row writes `text`, or else calls `func` with `param`; a row
// with neither does nothing.  The rows end with one whose symbol is 0.
struct ControlSymbol {
  char symbol;
  const char* text;
  Handler func;
  int param;
};

// A level that an \end or a } of another may close under -k, and how: the
// environment whose \end closes it (run as that \end), or, for a level that
// no \end closes (a formula), the handler that closes it.  The rows end with
// one whose code is 0.
struct EnvironmentLevel {
  const char* name;  // "" for none
  int code;          // a LevelCode
  Handler close;     // null: \end{name} closes the level
  int param;
};

struct CommandTables {
  const LevelTable* levels;
  const CommandArray* params;                // environments by name, for \begin and \end
  const ControlSymbol* symbols;
  const ControlSymbol* symbols_in_tabbing;   // while TABBING_ON these rows come first
  // Under -k: the environments that an \end or a } of another may close
  // first, by running their own \end.
  const EnvironmentLevel* environment_levels;
  // Under -k: environments that the exact rules do not know, looked up
  // after `params`.
  const CommandArray* params_keep_going;
  // Under target=modern: the commands and environments of today's LaTeX
  // (LaTeX2e, hyperref, amsmath, amsthm) that the classic RTF does not know,
  // or that mean something else there.  Both are looked up before the other
  // tables, so that a row here takes the place of a classic one.  The
  // classic tables leave both null.
  const CommandArray* commands_modern;
  const CommandArray* params_modern;
  // Under target=modern and -k: the levels of its own environments (figure
  // floats, the reference list), which an \end or a } of another may close
  // first as `environment_levels` says.  Null in the classic tables.
  const EnvironmentLevel* environment_levels_modern;
  // Under target=modern: control symbols that the classic RTF does not know
  // (\. the dot accent), looked up before `symbols` (after the rows of
  // tabbing while tabbing is on).  Null in the classic tables.
  const ControlSymbol* symbols_modern;
  // Under target=modern: the table that a level of some codes brings in
  // place of the one `levels` names (the lists' \item, the table commands);
  // null in the classic tables.
  const LevelTable* levels_modern;
};

// The codes of the formula handler (CmdFormula): the delimiters, which the
// scanner ($ and $$) and the control symbols pass, and the math and
// displaymath environments; the equation environment's row has its own.
enum FormulaCode {
  kFormulaEquation = 0,         // the equation environment (CmdFormula2 only)
  kFormulaDollar = 2,           // $
  kFormulaOpenParen = 3,        // \(
  kFormulaOpenBracket = 4,      // \[
  kFormulaCloseParen = 5,       // \)
  kFormulaCloseBracket = 6,     // \]
  kFormulaDoubleDollar = 7,     // $$
  kFormulaDisplayMath = 8,      // the displaymath environment
  kFormulaMath = 9,             // the math environment
};

using Action = void (*)(Conversion& q);
using Lookup = int (*)(Conversion& q, const std::string& name);
using EnvironmentLookup = int (*)(Conversion& q, const std::string& name, int code);
using MacroLookup = int (*)(Conversion& q, std::string_view name, bool paragraph_after);

// Each hook is named for the moment it serves.
struct TopicHooks {
  // Scanner.
  Handler empty_line;             // an empty line, or one right after a command name (0)
  Action before_text;             // before a visible character
  Handler formula_delimiter;      // $ (kFormulaDollar) and $$ (kFormulaDoubleDollar)
  Handler exponent;               // ^ (kLevelSuperscript) and _ (kLevelSubscript)
  Action alignment_tab;           // &
  Action double_quote;            // " (German mode, babel's shorthands)
  Handler short_verb;             // a short verbatim character (its byte as the code)
  // Dispatcher.
  // While the document has macros of its own (DocumentMacros), a command
  // name is offered here first: 1 when it names one, whose expansion is then
  // pushed in front of the input.  `paragraph_after`: an empty line follows
  // the name, so the paragraph ends after the expansion.
  MacroLookup document_macro;
  // The same for \begin (with kBeginFlag) and \end of an environment that
  // the document defined, looked up before every table.
  EnvironmentLookup document_macro_environment;
  Lookup direct_command;          // a name that no active table knows...
  Lookup ignored_command;         // ...nor the direct translations
  // \begin (with kBeginFlag) and \end of a name that no table knows but the
  // document defined (\newtheorem): 1 when it served the name.
  EnvironmentLookup document_environment;
  Handler undefined_environment;  // \begin (with kBeginFlag) and \end of a name params lacks
  // The paragraph in progress ends, for a level opened or closed below the
  // topics (that of an undefined environment): \par's end, written once.
  Action end_paragraph;
  Action tabular_line_end;        // \\ in a tabular level
  Action display_line_end;        // \\ in a displayed formula's level
  Action line_break;              // \\ anywhere else
};
