// What the core needs from the level above it: the command tables by name and
// the few places where the scanner or dispatcher acts for a topic.  The top
// level fills both structs once; the core only calls through them.
#pragma once
#include <string>

#include "command_index.h"
#include "state.h"

// One row of a command table: a name, its handler, the parameter it gets.
// A table ends with a row whose name is empty.
struct CommandArray {
  const char* cpCommand;
  Handler func;
  int param;
};

struct CommandTables {
  const CommandArray* commands;
  const CommandArray* HeaderCommands;
  const CommandArray* ItemizeCommands;
  const CommandArray* EnumerateCommands;
  const CommandArray* DescriptionCommands;
  const CommandArray* TabbingCommands;
  const CommandArray* TabularCommands;
  const CommandArray* LetterCommands;
  const CommandArray* GermanModeCommands;
  const CommandArray* empty_list;
  const CommandArray* params;
  const CommandIndex* index;  // the rows of all the tables above, by name
};

using Action = void (*)(Conversion& q);
using Lookup = int (*)(Conversion& q, const std::string& name);

struct TopicHooks {
  // Scanner.
  Handler CmdPar;              // an empty line; a paragraph after a command name
  Action DoBeginparagraph;     // before visible text
  Handler CmdFormula;          // $ and $$, \( \) \[ \]
  Handler CmdExponent;         // ^ and _
  Action TabulationChar;       // &
  Action TranslateGerman;      // " in German mode
  // Dispatcher.
  Lookup TryDirectConvert;     // direct translations for names no table knows
  Lookup TryVariableIgnore;    // then the ignore list
  Handler CmdUnknownEnvir;     // an environment that no row names
  Action TabularDbleSlash;     // \\ inside tabular
  // Control symbols.
  Handler CmdUmlaute;
  Handler CmdRApostrophChar;
  Handler CmdLApostrophChar;
  Handler CmdMacronChar;
  Handler CmdSpitzeChar;
  Handler CmdTildeChar;
  Handler CmdTabset;
  Handler CmdTabjump;
  Handler CmdIgnore;
};
