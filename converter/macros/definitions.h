// The store of the document's definitions, scoped as TeX scopes them: a
// definition made inside a group or an environment lasts until that level
// closes, one made outside every group (or made global) to the end of the
// run.  A level's closing is not announced: a definition names the level
// and the number the level got when pushed, and is dropped when looked up
// after that level has gone.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "conversion.h"

// The macro (or environment) that `name` stands for now, or null.
const MacroDefinition* FindMacro(Conversion& q, std::string_view name);
const MacroDefinition* FindMacroEnvironment(Conversion& q, std::string_view name);

// Defines def->name in the innermost open group or environment, or for the
// whole run when `global` is set or no group is open; def->tag is set.
void DefineMacro(Conversion& q, std::shared_ptr<MacroDefinition> def, bool global);
void DefineMacroEnvironment(Conversion& q, std::shared_ptr<MacroDefinition> def, bool global);

// Whether one of the converter's command tables (of any level, and those that
// the target adds) has the name.
bool ConverterKnowsCommand(Conversion& q, const std::string& name);
// Whether the converter knows the command at all: its tables, direct.cfg or
// ignore.cfg.
bool ConverterFollows(Conversion& q, const std::string& name);
