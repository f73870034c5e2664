// The command tables and the scanner's hooks, wired to the topic handlers.
#pragma once
#include "core/tables.h"

const CommandTables& QuilletTables();
const TopicHooks& QuilletHooks();
