// What \newtheorem defines for a run (target=modern): the theorem-like
// environments by name and the counters they number with.
#pragma once
#include <map>
#include <string>

struct TheoremKind {
  std::string title;    // what the lead shows: "Theorem"
  std::string counter;  // its own name, or the kind it shares a counter with
  bool numbered = true; // false for \newtheorem*
  bool upright = false; // defined under \theoremstyle definition or remark
};

struct TheoremCounter {
  int value = 0;
  std::string within;         // the heading counter it is numbered within, or empty
  std::string within_number;  // that heading's number when `value` was last counted
};

struct TheoremState {
  std::map<std::string, TheoremKind> kinds;
  std::map<std::string, TheoremCounter> counters;
  bool upright_style = false;  // \theoremstyle in force: definition or remark
};
