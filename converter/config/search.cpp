#include "config/search.h"

#include <cstdlib>
#include <vector>

#include "config/cfg_lines.h"
#include "core/messages.h"
#include "core/text.h"
#include "state/config.h"

std::string open_cfg(CoreState& q, const std::string& name) {
  const char* rtfpath = std::getenv("RTFPATH");
  Trace(q, StrFormat("\n%s: Libdir=%s|", q.progname.c_str(), q.BuiltinConfigDir.c_str()));
  Trace(q, StrFormat("\nPath to quillet executable = %s", q.ProgramDir.c_str()));

  std::vector<std::string> candidates{name};
  if (rtfpath != nullptr) candidates.push_back(StrFormat("%s/%s", rtfpath, name.c_str()));
  if (!q.ProgramDir.empty()) candidates.push_back(q.ProgramDir + "/" + name);
  candidates.push_back(q.BuiltinConfigDir + "/" + name);

  std::string contents;
  for (const std::string& path : candidates) {
    Trace(q, StrFormat("\ntrying to open:%s|", path.c_str()));
    if (ReadTextFile(path, contents)) return contents;
  }
  error(q, StrFormat("Cannot open file '%s'.", name.c_str()));
}

namespace {

void ReadConfigLine(CoreState& q, ConfigState& config, std::string line) {
  if (line.size() > 256) error(q, "line too long in CONFIG.CFG - only 256 characters.");
  TrimTrailingControls(line);
  if (!line.empty() && line[0] == '#') return;
  size_t eq = line.find('=');
  if (eq == std::string::npos) {
    if (!line.empty()) warning(q, StrFormat("in config.cfg, line '%s' has no '=', ignored", line.c_str()));
    return;
  }
  std::string label = line.substr(0, eq);
  std::string command = line.substr(eq + 1);
  TrimTrailingControls(command);
  Trace(q, StrFormat("\nlabel   =|%s|", label.c_str()));
  Trace(q, StrFormat("\ncommand =|%s|", command.c_str()));
  if (label == "latextmp") {
    config.LaTeXingCommand = command;
  } else if (label == "dvi2pbm") {
    config.PBMingCommand = command;
  } else {
    warning(q, StrFormat("config.cfg: specification %s not understood, ignored", label.c_str()));
  }
}

}  // namespace

int GetConfigs(CoreState& q, ConfigState& config) {
  std::string text = open_cfg(q, "config.cfg");
  for (const std::string& line : SplitCfgLines(text)) ReadConfigLine(q, config, line);
  return 0;
}
