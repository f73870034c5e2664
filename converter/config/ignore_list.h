// The ignore list: command names that ignore.cfg says to skip with their value.
#pragma once
#include <string>
#include <unordered_map>

#include "cfg_cache.h"

struct Conversion;

// How much input after a listed command belongs to it.
enum class IgnoreKind {
  kValue,         // NUMBER, MEASURE, OTHER: a value up to the next blank or line end
  kCommand,       // COMMAND: everything up to the next control word
  kSingle,        // SINGLE: nothing
  kUnknown,       // any other word: the entry does not count
  kMissingPoint,  // the kind is not ended by a point
};

// ignore.cfg as read on its first use: the first entry of each name, and
// whether a line too long stops every lookup that gets that far.
struct IgnoreList {
  CfgFileCache file;
  std::unordered_map<std::string, IgnoreKind> entries;
  bool long_line = false;
};

// Skips the command `name` with what belongs to it when ignore.cfg lists it
// with one of the five kinds and returns 1; 0 otherwise.
int TryVariableIgnore(Conversion& q, const std::string& name);
// Skip a value, and skip to the next control word.  Both stop at the end of
// the input.
void IgnoreVar(CoreState& q);
void IgnoreCmd(CoreState& q);
