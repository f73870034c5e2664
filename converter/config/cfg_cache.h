// Reading a configuration file once per run while every lookup still looks
// as if it searched for the file anew.
#pragma once
#include <string>

#include "config/cfg_lines.h"
#include "core/state.h"
#include "state/config.h"

// On the first call finds `name` (a missing file ends the run), stores its
// text in `text` and returns true: the caller parses it.  On every later call
// only writes the search's trace again and returns false.
bool LoadCfgOnce(CoreState& q, CfgFileCache& cache, const std::string& name, std::string& text);

// Looks `name` up in the entries of the file `file_name` (direct.cfg,
// ignore.cfg), which the first lookup of the run reads into `table` through
// `parse(line, value_at)`.  Returns the entry, or nullptr when the file has
// none for the name (the caller then warns when table.long_line is set).
template <class Entry, class Parse>
const Entry* LookUpCfgEntry(CoreState& q, CfgEntryTable<Entry>& table, const std::string& file_name,
                            const std::string& name, Parse parse) {
  std::string text;
  if (LoadCfgOnce(q, table.file, file_name, text)) {
    table.long_line = ReadEntryLines(text, table.entries, parse);
  }
  const auto found = table.entries.find(name);
  return found == table.entries.end() ? nullptr : &found->second;
}
