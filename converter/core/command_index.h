// The command tables made ready for lookup: every table is constant, so its
// names are hashed once, keeping the row that a walk from the first row would
// have met first; level codes and control symbols are indexed directly.
//
// Every command of a document is looked up, in the table of each open level
// and in the modern table, so the names of all tables share one
// open-addressing table of slots keyed by (table, name).  A name is hashed
// once (CommandKey) and each table is then one multiplication and usually
// one slot away.
//
// The index of a set of tables that another index's set holds whole (the
// classic tables, within the modern ones) shares that index's slots: a run
// builds one slot table, whichever target it is.  The control symbols,
// which differ, are indexed by each.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tables.h"

// A command name with its hash, made once for all the tables it is looked up in.
struct CommandKey {
  std::string_view name;
  uint32_t hash;
};

class CommandIndex {
 public:
  explicit CommandIndex(const CommandTables& tables);
  // The index of `tables`, which must be `wider`'s tables or some of them
  // (the same levels, symbols and environments; a table that `tables` has
  // and `wider` has not is indexed afresh).  `wider` must outlive it.
  CommandIndex(const CommandTables& tables, const CommandIndex& wider);

  const CommandTables& tables() const { return tables_; }

  static CommandKey Key(std::string_view name) {
    // FNV-1a: names are a few letters long.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return CommandKey{name, h};
  }
  // The first row of `table` whose name is the key's, or null.
  const CommandArray* Find(const CommandArray* table, const CommandKey& key) const {
    return lookup_->Find(table, key);
  }
  const CommandArray* Find(const CommandArray* table, std::string_view name) const {
    return lookup_->Find(table, Key(name));
  }
  // The table that levels of `code` bring; null for a code that has none.
  const CommandArray* TableFor(int code) const {
    const std::vector<const CommandArray*>& by_code = lookup_->by_code;
    if (code < 0 || static_cast<size_t>(code) >= by_code.size()) return nullptr;
    return by_code[static_cast<size_t>(code)];
  }
  // The level code that \end{name} closes: 0 for an environment that
  // closes no level of its own.
  int LevelClosedBy(std::string_view name) const {
    auto found = lookup_->level_of_name.find(name);
    return found == lookup_->level_of_name.end() ? 0 : found->second;
  }
  // How an open level of `code` is closed under -k, or null when it is not.
  const EnvironmentLevel* CloserOf(int code) const {
    auto found = lookup_->closer_of_level.find(code);
    return found == lookup_->closer_of_level.end() ? nullptr : found->second;
  }
  // The row of the control symbol c (a byte), or null when c is none.
  const ControlSymbol* Symbol(int c, bool in_tabbing) const {
    if (c < 0 || c > 255) return nullptr;
    return (in_tabbing ? tabbing_symbols_ : symbols_)[c];
  }

 private:
  // Everything made from the tables once, shared by the indexes of a set
  // and of the sets it holds.
  struct Lookup {
    struct Slot {
      const CommandArray* table = nullptr;
      const CommandArray* row = nullptr;  // null: the slot is free
      uint32_t hash = 0;                  // of the row's name alone
      uint32_t length = 0;                // of the row's name
    };
    explicit Lookup(const CommandTables& tables);
    const CommandArray* Find(const CommandArray* table, const CommandKey& key) const;
    size_t SlotOf(const CommandArray* table, uint32_t hash) const;
    void AddTable(const CommandArray* table);

    std::vector<Slot> slots;  // a power of two in size, never more than half full
    unsigned shift = 0;       // 32 less the bits of a slot number
    std::vector<const CommandArray*> by_code;
    std::unordered_map<std::string_view, int> level_of_name;
    std::unordered_map<int, const EnvironmentLevel*> closer_of_level;
  };
  void IndexAllSymbols();

  const CommandTables& tables_;
  std::unique_ptr<const Lookup> own_;  // null when the slots are another index's
  const Lookup* lookup_;
  // The control symbols are each index's own: a modern row takes the place
  // of the classic row of its symbol, so the two sets differ.
  const ControlSymbol* symbols_[256] = {};
  const ControlSymbol* tabbing_symbols_[256] = {};
};
