#include "core/command_index.h"

namespace {

void IndexSymbols(const ControlSymbol* rows, const ControlSymbol* (&by_byte)[256]) {
  for (const ControlSymbol* row = rows; row->symbol != 0; ++row) {
    const ControlSymbol*& slot = by_byte[static_cast<unsigned char>(row->symbol)];
    if (slot == nullptr) slot = row;  // the first row of a symbol, as with names
  }
}

}  // namespace

CommandIndex::CommandIndex(const CommandTables& tables) : tables_(tables) {
  for (const LevelTable* level = tables.levels; level->table != nullptr; ++level) {
    if (level->code < 0) continue;
    const size_t code = static_cast<size_t>(level->code);
    if (code >= by_code_.size()) by_code_.resize(code + 1, nullptr);
    if (by_code_[code] == nullptr) by_code_[code] = level->table;
    AddTable(level->table);
  }
  AddTable(tables.params);
  IndexSymbols(tables.symbols_in_tabbing, tabbing_symbols_);
  IndexSymbols(tables.symbols, tabbing_symbols_);
  IndexSymbols(tables.symbols, symbols_);
}

void CommandIndex::AddTable(const CommandArray* table) {
  if (rows_.count(table) != 0) return;
  auto& names = rows_[table];
  for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
    names.emplace(row->cpCommand, row);  // keeps the first row of a name
  }
}

const CommandArray* CommandIndex::Find(const CommandArray* table, std::string_view name) const {
  auto names = rows_.find(table);
  if (names == rows_.end()) return nullptr;
  auto row = names->second.find(name);
  return row == names->second.end() ? nullptr : row->second;
}
