// The dispatch of control sequences: reading a command name after a
// backslash, the one-character control symbols, the line break, and the
// lookup of a name in the active command tables (innermost first), then in
// the direct translations and the ignore list.
#pragma once
#include <string>

#include "state.h"

int TranslateCommand(CoreState& q);
int CallCommandFunc(CoreState& q, const std::string& cCommand);
int CallParamFunc(CoreState& q, const std::string& cCommand, int AddParam);

// Handlers of the rows `begin` (1) and `end` (2), and of the document environment.
void CmdBeginEnd(Conversion& q, int code);
void Environment(Conversion& q, int code);
