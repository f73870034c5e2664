// Reading a configuration file once per run while every lookup still looks
// as if it searched for the file anew.
#pragma once
#include <string>

#include "core/state.h"

struct CfgFileCache;

// On the first call finds `name` (a missing file ends the run), stores its
// text in `text` and returns true: the caller parses it.  On every later call
// only writes the search's trace again and returns false.
bool LoadCfgOnce(CoreState& q, CfgFileCache& cache, const std::string& name, std::string& text);
