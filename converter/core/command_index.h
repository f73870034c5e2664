// Finding a name in a command table without walking its rows: every table is
// constant, so its names are hashed once, keeping the row that a walk from the
// first row would have met first.
#pragma once
#include <initializer_list>
#include <string_view>
#include <unordered_map>

struct CommandArray;

class CommandIndex {
 public:
  explicit CommandIndex(std::initializer_list<const CommandArray*> tables);
  // The first row of `table` whose name is `name`, or null.
  const CommandArray* Find(const CommandArray* table, std::string_view name) const;

 private:
  std::unordered_map<const CommandArray*, std::unordered_map<std::string_view, const CommandArray*>> rows_;
};
