#include "command_index.h"

#include "tables.h"

CommandIndex::CommandIndex(std::initializer_list<const CommandArray*> tables) {
  for (const CommandArray* table : tables) {
    auto& names = rows_[table];
    for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
      names.emplace(row->cpCommand, row);  // keeps the first row of a name
    }
  }
}

const CommandArray* CommandIndex::Find(const CommandArray* table, std::string_view name) const {
  auto names = rows_.find(table);
  if (names == rows_.end()) return nullptr;
  auto row = names->second.find(name);
  return row == names->second.end() ? nullptr : row->second;
}
