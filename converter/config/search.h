// Finding configuration files, and config.cfg with the two commands that
// render formulas.
#pragma once
#include <string>

#include "core/state.h"

struct ConfigState;

// Finds `name` in the current directory, in $RTFPATH, beside the program and
// in the installed configuration directory, in that order, and returns its
// text (CR LF read as LF).  No file anywhere ends the run.
std::string open_cfg(CoreState& q, const std::string& name);

// Reads config.cfg into `config`.
int GetConfigs(CoreState& q, ConfigState& config);
