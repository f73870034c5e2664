// What the document defines for itself: its macros (\newcommand, \def, \let
// and their kin) and its environments (\newenvironment), each name with the
// definitions in force at the open levels, innermost last.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One definition of a macro or an environment.  Texts are kept as the token
// reader gives them: no comments, no line ends, a blank after a control
// word only where a letter follows.
struct MacroDefinition {
  std::string name;       // without its backslash, for messages
  uintptr_t tag = 0;      // one for all definitions of a name: marks its expansions in the input
  // \let of a command that is none of the document's: the converter's own
  // command of that name, whatever the document makes of the name later.
  std::string alias;
  int params = 0;         // 0 to 9
  // \newcommand's optional first parameter, and what it is when not given.
  bool optional = false;
  std::string optional_default;
  // \def's parameter text as tokens: [0] what must follow the name, [k]
  // what ends parameter k (none: the parameter is undelimited).  Empty for
  // the \newcommand forms.
  std::vector<std::vector<std::string>> delimiters;
  std::string body;       // #1 to #9 for the parameters, ## for #
  std::string end_code;   // an environment's code at its \end
  // The LaTeX internals (\@title, \toks@) that the body or end code uses:
  // unless the document defines them too, an expansion would leave them
  // unknown and their arguments as text, so the macro is not expanded.
  std::vector<std::string> internals;
  bool at_letter = false; // defined where @ was a letter
  int32_t line = 0;       // of the definition
  // Under -k: its expansion was stopped at a limit once, so every later call
  // is dropped at once (without conditionals it would run away again).
  mutable bool stopped = false;
};

// A definition and the level it belongs to: 0 for one that lasts to the end
// of the run, else the level (and the number it got when pushed) that ends it.
struct ScopedDefinition {
  std::shared_ptr<const MacroDefinition> definition;
  int level = 0;
  uint32_t serial = 0;
};

struct DefinitionChains {
  std::unordered_set<std::string> names;  // the keys of `chains` point into these
  std::unordered_map<std::string_view, std::vector<ScopedDefinition>> chains;
};

// One conditional still open: which branch is being read of one the
// converter decided (\iftrue, \ifx, \if, \ifdefined, those of \newif), or
// one it cannot decide (\ifnum and the like), whose branches are both read.
enum class OpenConditional { kTrueBranch, kElseBranch, kUndecided };

struct MacroState {
  DefinitionChains commands;
  DefinitionChains environments;
  std::vector<OpenConditional> conditionals;
};
