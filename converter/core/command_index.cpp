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

}  // namespace

CommandIndex::CommandIndex(const CommandTables& tables) : tables_(tables) {
  // The first row of a code wins: the modern rows come first.
  for (const LevelTable* rows : {tables.levels_modern, tables.levels}) {
    for (const LevelTable* level = rows; level != nullptr && level->table != nullptr; ++level) {
      if (level->code < 0) continue;
      const size_t code = static_cast<size_t>(level->code);
      if (code >= by_code_.size()) by_code_.resize(code + 1, nullptr);
      if (by_code_[code] == nullptr) by_code_[code] = level->table;
    }
  }
  const std::vector<const CommandArray*> all = AllTables(tables);
  size_t rows = 0;
  for (const CommandArray* table : all) rows += RowCount(table);
  size_t size = 16;
  while (size < 2 * rows) size *= 2;
  slots_.resize(size);
  mask_ = size - 1;
  for (const CommandArray* table : all) AddTable(table);
  for (const EnvironmentLevel* rows : {tables.environment_levels, tables.environment_levels_modern}) {
    if (rows == nullptr) continue;
    for (const EnvironmentLevel* row = rows; row->code != 0; ++row) {
      if (row->name[0] != '\0') level_of_name_.emplace(row->name, row->code);
      closer_of_level_.emplace(row->code, row);  // the first row of a code closes it
    }
  }
  IndexSymbols(tables.symbols_in_tabbing, tabbing_symbols_);
  if (tables.symbols_modern != nullptr) {
    IndexSymbols(tables.symbols_modern, tabbing_symbols_);
    IndexSymbols(tables.symbols_modern, symbols_);
  }
  IndexSymbols(tables.symbols, tabbing_symbols_);
  IndexSymbols(tables.symbols, symbols_);
}

// FNV-1a over the name, started from the table's address, so that one name
// in two tables takes two slots.
uint32_t CommandIndex::Hash(const CommandArray* table, std::string_view name) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(table);
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(address ^ (address >> 32));
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void CommandIndex::AddTable(const CommandArray* table) {
  for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
    // Within one table the first row of a name is the one a walk meets.
    if (Find(table, row->cpCommand) == nullptr) Insert(table, row);
  }
}

void CommandIndex::Insert(const CommandArray* table, const CommandArray* row) {
  const std::string_view name(row->cpCommand);
  const uint32_t h = Hash(table, name);
  size_t i = h & mask_;
  while (slots_[i].row != nullptr) i = (i + 1) & mask_;
  slots_[i] = Slot{table, row, h, static_cast<uint32_t>(name.size())};
}

const CommandArray* CommandIndex::Find(const CommandArray* table, std::string_view name) const {
  const uint32_t h = Hash(table, name);
  for (size_t i = h & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.row == nullptr) return nullptr;
    if (slot.hash == h && slot.table == table && slot.length == name.size() &&
        SameText(slot.row->cpCommand, name)) {
      return slot.row;
    }
  }
}
