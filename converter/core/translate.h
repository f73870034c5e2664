// The dispatch of control sequences: reading a command name after a
// backslash, the one-character control symbols, the line break, and the
// lookup of a name in the active command tables (innermost first), then in
// the direct translations and the ignore list.
#pragma once
#include <string>
#include <string_view>

#include "core/state.h"

int TranslateCommand(CoreState& q);
// Runs the converter's own command `name` (the tables, direct.cfg, ignore.cfg,
// else the unknown-command warning), whatever the document defines; false
// when nothing knows it.
bool DispatchCommand(CoreState& q, std::string_view name);
// The name, hashed once, is looked up in the table of each open level.
struct CommandKey;
int CallCommandFunc(CoreState& q, const CommandKey& command);
// Under target=modern: runs the row of the modern commands for the name
// (looked up before the open levels' tables); 0 when there is none (the
// classic tables have none at all).
int CallModernCommand(CoreState& q, const CommandKey& command);
// What the name does where no modern row takes it: the tables of the open
// levels, the direct translations, the ignore list, else the warning of an
// unknown command.  A modern row that serves only some uses of a name
// (\setcounter of an enumerate counter) leaves the others to it.
void CallClassicCommand(CoreState& q, std::string_view cCommand);
int CallParamFunc(CoreState& q, const std::string& cCommand, int AddParam);
// The environment's row: under target=modern among those of today's LaTeX
// first, then in `params`, then (under -k) among the environments of -k;
// null for none.
struct CommandArray;
const CommandArray* FindEnvironment(const CoreState& q, std::string_view name);

// Handlers of the rows `begin` and `end`, and of the document environment.
enum BeginEndCode { kBeginCommand = 1, kEndCommand = 2 };
void CmdBeginEnd(Conversion& q, int code);
void Environment(Conversion& q, int code);

// The control symbols that the dispatcher serves itself.  Two backslashes: a
// line break, or the end of a tabular row; a following star and blanks are
// consumed.
void CmdLineBreak(Conversion& q, int code);
// Notes where a tabbing line begins in the output (at \begin{tabbing} and at
// every line break while tabbing is on), for \kill to rewind to.
void MarkTabbingLineStart(CoreState& q);
// A backslash and a blank: one blank, and the blanks after it are swallowed.
void CmdControlSpace(Conversion& q, int code);
