/*
 * Keeps the document's macros and environments in two stores of the same shape, where each name
 * has a chain of definitions, the innermost last. A definition carries the level it was made in
 * and that level's serial. Closed scopes are noticed only when a name is next looked up or
 * defined, and the dead entries are then popped off its chain. The last functions ask instead what
 * the converter itself knows of a name.
 */
#include "macros/definitions.h"

#include "config/direct.h"
#include "config/ignore_list.h"
#include "core/command_index.h"
#include "core/level_codes.h"
#include "core/tables.h"

namespace {

// A level number alone is not enough, since numbers are reused: a definition from level 3 with
// serial 7 is dead at level 2, and still dead when level 3 is open again with serial 9.
bool InForce(const CoreState& q, const ScopedDefinition& d) {
  return d.level == 0 || (d.level <= q.iEnvCount && q.level_serial[d.level] == d.serial);
}

// The level a definition made now belongs to: the innermost one, unless that
// is the preamble or the document itself (or German mode beside it), where
// a definition lasts to the end.
int ScopeLevel(const CoreState& q) {
  const int code = q.environ_type[q.iEnvCount];
  if (code == kLevelPreamble || code == kLevelDocument || code == kLevelGerman) return 0;
  return q.iEnvCount;
}

// The chain owns the result, so a later lookup or definition of the same name may free it.
const MacroDefinition* Find(Conversion& q, DefinitionChains& store, std::string_view name) {
  auto found = store.chains.find(name);
  if (found == store.chains.end()) return nullptr;
  std::vector<ScopedDefinition>& chain = found->second;
  while (!chain.empty() && !InForce(q, chain.back())) chain.pop_back();
  return chain.empty() ? nullptr : chain.back().definition.get();
}

void Define(Conversion& q, DefinitionChains& store, std::shared_ptr<MacroDefinition> def, bool global) {
  // The tag is the address of the stored name, not of def->name, which goes away with its
  // definition.
  const std::string& interned = *store.names.insert(def->name).first;
  def->tag = reinterpret_cast<uintptr_t>(&interned);
  std::vector<ScopedDefinition>& chain = store.chains[interned];
  const int level = global ? 0 : ScopeLevel(q);
  // Level 0 also comes from a local definition made outside groups.
  if (level == 0) {
    // A global definition replaces the local ones too, as in TeX.
    chain.clear();
    chain.push_back({std::move(def), 0, 0});
  } else {
    while (!chain.empty() && !InForce(q, chain.back())) chain.pop_back();
    const uint32_t serial = q.level_serial[level];
    // A second definition in the same scope replaces the first, so one pop uncovers the outer one.
    if (!chain.empty() && chain.back().level == level && chain.back().serial == serial) {
      chain.back().definition = std::move(def);
    } else {
      chain.push_back({std::move(def), level, serial});
    }
  }
  q.DocumentMacros = true;
}

}  // namespace

const MacroDefinition* FindMacro(Conversion& q, std::string_view name) {
  return Find(q, q.macros.commands, name);
}

const MacroDefinition* FindMacroEnvironment(Conversion& q, std::string_view name) {
  return Find(q, q.macros.environments, name);
}

void DefineMacro(Conversion& q, std::shared_ptr<MacroDefinition> def, bool global) {
  Define(q, q.macros.commands, std::move(def), global);
}

void DefineMacroEnvironment(Conversion& q, std::shared_ptr<MacroDefinition> def, bool global) {
  Define(q, q.macros.environments, std::move(def), global);
}

bool ConverterKnowsCommand(Conversion& q, const std::string& name) {
  const CommandTables& t = q.tables->tables();
  const CommandKey key = CommandIndex::Key(name);
  if (t.commands_modern != nullptr && q.tables->Find(t.commands_modern, key) != nullptr) {
    return true;
  }
  // Every level's table is searched, whether or not that level is open now.
  for (const LevelTable* row = t.levels; row->table != nullptr; ++row) {
    if (q.tables->Find(row->table, key) != nullptr) return true;
  }
  return false;
}

bool ConverterFollows(Conversion& q, const std::string& name) {
  return ConverterKnowsCommand(q, name) || DirectCommandKnown(q, name) || IgnoredCommandKnown(q, name);
}
