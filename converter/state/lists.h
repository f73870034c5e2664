// The list state: how many enumerations are open, and the item counter of the
// enumerate list at each environment level.
#pragma once

#include "core/state.h"

struct ListState {
  int enum_level = 0;                         // 1 inside the outermost enumerate
  int enum_number[kMaxLevels + kLevelSlack] = {};  // by iEnvCount
};
