// The command tables made ready for lookup: every table is constant, so its
// names are hashed once, keeping the row that a walk from the first row would
// have met first; level codes and control symbols are indexed directly.
//
// Every command of a document is looked up, so the names of all tables share
// one open-addressing table of slots keyed by (table, name): a lookup hashes
// the name once and usually compares one slot.
#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tables.h"

class CommandIndex {
 public:
  explicit CommandIndex(const CommandTables& tables);

  const CommandTables& tables() const { return tables_; }
  // The first row of `table` whose name is `name`, or null.
  const CommandArray* Find(const CommandArray* table, std::string_view name) const;
  // The table that levels of `code` bring; null for a code that has none.
  const CommandArray* TableFor(int code) const {
    if (code < 0 || static_cast<size_t>(code) >= by_code_.size()) return nullptr;
    return by_code_[static_cast<size_t>(code)];
  }
  // The level code that \end{name} closes: 0 for an environment that
  // closes no level of its own.
  int LevelClosedBy(std::string_view name) const {
    auto found = level_of_name_.find(name);
    return found == level_of_name_.end() ? 0 : found->second;
  }
  // How an open level of `code` is closed under -k, or null when it is not.
  const EnvironmentLevel* CloserOf(int code) const {
    auto found = closer_of_level_.find(code);
    return found == closer_of_level_.end() ? nullptr : found->second;
  }
  // The row of the control symbol c (a byte), or null when c is none.
  const ControlSymbol* Symbol(int c, bool in_tabbing) const {
    if (c < 0 || c > 255) return nullptr;
    return (in_tabbing ? tabbing_symbols_ : symbols_)[c];
  }

 private:
  struct Slot {
    const CommandArray* table = nullptr;
    const CommandArray* row = nullptr;  // null: the slot is free
    uint32_t hash = 0;
    uint32_t length = 0;                // of the row's name
  };

  static uint32_t Hash(const CommandArray* table, std::string_view name);
  void AddTable(const CommandArray* table);
  void Insert(const CommandArray* table, const CommandArray* row);

  const CommandTables& tables_;
  std::vector<Slot> slots_;  // a power of two in size, never more than half full
  size_t mask_ = 0;
  std::vector<const CommandArray*> by_code_;
  std::unordered_map<std::string_view, int> level_of_name_;
  std::unordered_map<int, const EnvironmentLevel*> closer_of_level_;
  const ControlSymbol* symbols_[256] = {};
  const ControlSymbol* tabbing_symbols_[256] = {};
};
