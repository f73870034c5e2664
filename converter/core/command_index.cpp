#include "core/command_index.h"

namespace {

void IndexSymbols(const ControlSymbol* rows, const ControlSymbol* (&by_byte)[256]) {
  for (const ControlSymbol* row = rows; row->symbol != 0; ++row) {
    const ControlSymbol*& slot = by_byte[static_cast<unsigned char>(row->symbol)];
    if (slot == nullptr) slot = row;  // the first row of a symbol, as with names
  }
}

// The tables a level may bring, each listed once, and `params` (with the
// environments that only -k knows, and the rows of target=modern).
std::vector<const CommandArray*> AllTables(const CommandTables& tables) {
  std::vector<const CommandArray*> all;
  auto add = [&all](const CommandArray* table) {
    for (const CommandArray* seen : all) {
      if (seen == table) return;
    }
    all.push_back(table);
  };
  for (const LevelTable* level = tables.levels; level->table != nullptr; ++level) add(level->table);
  if (tables.levels_modern != nullptr) {
    for (const LevelTable* level = tables.levels_modern; level->table != nullptr; ++level) add(level->table);
  }
  add(tables.params);
  if (tables.params_keep_going != nullptr) add(tables.params_keep_going);
  if (tables.commands_modern != nullptr) add(tables.commands_modern);
  if (tables.params_modern != nullptr) add(tables.params_modern);
  return all;
}

// Names are a few letters long: a loop costs less than a call of memcmp.
bool SameText(const char* a, std::string_view b) {
  for (size_t i = 0; i < b.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

size_t RowCount(const CommandArray* table) {
  size_t n = 0;
  while (table[n].cpCommand[0] != '\0') ++n;
  return n;
}

// Whether the optional table `narrow` is none, or the one `wide` has too.
bool Within(const CommandArray* narrow, const CommandArray* wide) { return narrow == nullptr || narrow == wide; }

// Whether every table of `narrow` is one of `wide`'s, so that an index of
// `wide` answers every lookup of `narrow` as its own index would.
bool HoldsAll(const CommandTables& wide, const CommandTables& narrow) {
  return narrow.levels == wide.levels && narrow.params == wide.params && narrow.symbols == wide.symbols &&
         narrow.symbols_in_tabbing == wide.symbols_in_tabbing &&
         narrow.environment_levels == wide.environment_levels &&
         narrow.environment_levels_modern == wide.environment_levels_modern &&
         narrow.levels_modern == wide.levels_modern &&
         Within(narrow.params_keep_going, wide.params_keep_going) &&
         Within(narrow.commands_modern, wide.commands_modern) && Within(narrow.params_modern, wide.params_modern);
}

}  // namespace

CommandIndex::CommandIndex(const CommandTables& tables)
    : tables_(tables), own_(new Lookup(tables)), lookup_(own_.get()) {
  IndexAllSymbols();
}

CommandIndex::CommandIndex(const CommandTables& tables, const CommandIndex& wider)
    : tables_(tables),
      own_(HoldsAll(wider.tables(), tables) ? nullptr : new Lookup(tables)),
      lookup_(own_ != nullptr ? own_.get() : wider.lookup_) {
  IndexAllSymbols();
}

CommandIndex::Lookup::Lookup(const CommandTables& tables) {
  // The first row of a code wins: the modern rows come first.
  for (const LevelTable* rows : {tables.levels_modern, tables.levels}) {
    for (const LevelTable* level = rows; level != nullptr && level->table != nullptr; ++level) {
      if (level->code < 0) continue;
      const size_t code = static_cast<size_t>(level->code);
      if (code >= by_code.size()) by_code.resize(code + 1, nullptr);
      if (by_code[code] == nullptr) by_code[code] = level->table;
    }
  }
  const std::vector<const CommandArray*> all = AllTables(tables);
  size_t rows = 0;
  for (const CommandArray* table : all) rows += RowCount(table);
  unsigned bits = 4;
  while ((size_t{1} << bits) < 2 * rows) ++bits;
  slots.resize(size_t{1} << bits);
  shift = 32 - bits;
  for (const CommandArray* table : all) AddTable(table);
  for (const EnvironmentLevel* rows : {tables.environment_levels, tables.environment_levels_modern}) {
    if (rows == nullptr) continue;
    for (const EnvironmentLevel* row = rows; row->code != 0; ++row) {
      if (row->name[0] != '\0') level_of_name.emplace(row->name, row->code);
      closer_of_level.emplace(row->code, row);  // the first row of a code closes it
    }
  }
}

void CommandIndex::IndexAllSymbols() {
  IndexSymbols(tables_.symbols_in_tabbing, tabbing_symbols_);
  if (tables_.symbols_modern != nullptr) {
    IndexSymbols(tables_.symbols_modern, tabbing_symbols_);
    IndexSymbols(tables_.symbols_modern, symbols_);
  }
  IndexSymbols(tables_.symbols, tabbing_symbols_);
  IndexSymbols(tables_.symbols, symbols_);
}

// The slot where the search for a name of `table` starts: the name's hash
// mixed with the table's address by a multiplication, whose high bits are
// taken (so that one name in two tables takes two slots far apart).
size_t CommandIndex::Lookup::SlotOf(const CommandArray* table, uint32_t hash) const {
  const uintptr_t address = reinterpret_cast<uintptr_t>(table);
  const uint32_t mixed = (hash ^ static_cast<uint32_t>(address ^ (address >> 32))) * 0x9E3779B1u;
  return mixed >> shift;
}

void CommandIndex::Lookup::AddTable(const CommandArray* table) {
  const size_t mask = slots.size() - 1;
  for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
    const CommandKey key = Key(row->cpCommand);
    // Within one table the first row of a name is the one a walk meets.
    if (Find(table, key) != nullptr) continue;
    size_t i = SlotOf(table, key.hash);
    while (slots[i].row != nullptr) i = (i + 1) & mask;
    slots[i] = Slot{table, row, key.hash, static_cast<uint32_t>(key.name.size())};
  }
}

const CommandArray* CommandIndex::Lookup::Find(const CommandArray* table, const CommandKey& key) const {
  const size_t mask = slots.size() - 1;
  for (size_t i = SlotOf(table, key.hash);; i = (i + 1) & mask) {
    const Slot& slot = slots[i];
    if (slot.row == nullptr) return nullptr;
    if (slot.hash == key.hash && slot.table == table && slot.length == key.name.size() &&
        SameText(slot.row->cpCommand, key.name)) {
      return slot.row;
    }
  }
}
