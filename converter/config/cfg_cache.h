// Reading a configuration file once per run while every lookup still looks
// as if it searched for the file anew.
#pragma once
#include <string>

#include "../core/state.h"

// What a file found once needs for later lookups: the trace lines that its
// search wrote under -D, repeated at every later lookup as a new search would
// write them.  The search order, and so its result, cannot change during a
// run: the working directory, RTFPATH and the program's place stay the same.
struct CfgFileCache {
  bool loaded = false;
  std::string search_trace;
};

// On the first call finds `name` (a missing file ends the run), stores its
// text in `text` and returns true: the caller parses it.  On every later call
// only writes the search's trace again and returns false.
bool LoadCfgOnce(CoreState& q, CfgFileCache& cache, const std::string& name, std::string& text);
