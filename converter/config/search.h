// Finding configuration files, and config.cfg with the two commands that
// render formulas and the target the RTF is written for.
#pragma once
#include <string>

#include "core/state.h"

struct CommandLine;
struct ConfigState;
struct CfgSource;

// Finds `name` in the current directory, in $RTFPATH, beside the program and
// in the installed configuration directory, in that order, and returns its
// text (CR LF read as LF); `source`, when given, learns where it was found.
// No file anywhere ends the run, and so does a file past the input size limit.
std::string open_cfg(CoreState& q, const std::string& name, CfgSource* source = nullptr);

// Reads config.cfg: the target and the formula commands, into `config`.
int GetConfigs(CoreState& q, ConfigState& config);

// Under target=modern: the defaults that config.cfg asks for, where the
// command line does not say otherwise (--strict, --no-batch, -C).
void ApplyShippedDefaults(CoreState& q, ConfigState& config, const CommandLine& line);
