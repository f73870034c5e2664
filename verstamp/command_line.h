// verstamp's command line: it takes no arguments, so that a stray one (a
// misspelt option, a file name) never stamps the version.h of whatever
// folder it was typed in.  --help and --version are answered alone.
#pragma once
#include <ostream>
#include <string>
#include <vector>

enum class VerstampAction {
  kStamp,       // no arguments: stamp ./version.h
  kDone,        // --help or --version answered on `out`: status 0
  kUsageError,  // anything else, told on `err` with the usage: status 1
};

// `version` is the suite's version, which --version shows.
VerstampAction ReadArguments(const std::vector<std::string>& args, const std::string& version,
                             std::ostream& out, std::ostream& err);
