// The command tables and the scanner's hooks, wired to the topic handlers.
#pragma once
#include "core/command_index.h"
#include "core/tables.h"

const CommandIndex& QuilletTables();
const TopicHooks& QuilletHooks();
