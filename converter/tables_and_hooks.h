// The command tables and the scanner's hooks, wired to the topic handlers.
#pragma once
#include "core/command_index.h"
#include "core/tables.h"
#include "state/config.h"

// The tables of `target`: those of the classic RTF, or the same with the
// commands and environments that target=modern adds.
const CommandIndex& QuilletTables(RtfTarget target = RtfTarget::kClassic);
const TopicHooks& QuilletHooks();
