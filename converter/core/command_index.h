// The command tables made ready for lookup: every table is constant, so its
// names are hashed once, keeping the row that a walk from the first row would
// have met first; level codes and control symbols are indexed directly.
#pragma once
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
  // The row of the control symbol c (a byte), or null when c is none.
  const ControlSymbol* Symbol(int c, bool in_tabbing) const {
    if (c < 0 || c > 255) return nullptr;
    return (in_tabbing ? tabbing_symbols_ : symbols_)[c];
  }

 private:
  void AddTable(const CommandArray* table);

  const CommandTables& tables_;
  std::unordered_map<const CommandArray*, std::unordered_map<std::string_view, const CommandArray*>> rows_;
  std::vector<const CommandArray*> by_code_;
  const ControlSymbol* symbols_[256] = {};
  const ControlSymbol* tabbing_symbols_[256] = {};
};
