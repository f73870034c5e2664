// The command index finds, for a table and a name, the row that a walk from
// the table's first row would meet first, and nothing for a name the table
// lacks, whatever other tables hold.
#include <gtest/gtest.h>

#include <string>

#include "core/command_index.h"
#include "core/level_codes.h"
#include "tables_and_hooks.h"

namespace {

void A(Conversion&, int) {}
void B(Conversion&, int) {}

const CommandArray kFirst[] = {
    {"it", A, 1}, {"item", A, 2}, {"i", A, 3}, {"it", B, 4}, {"x", A, 5}, {"", nullptr, 0},
};
const CommandArray kSecond[] = {
    {"item", B, 6}, {"Item", B, 7}, {"", nullptr, 0},
};
const CommandArray kEmpty[] = {{"", nullptr, 0}};
const LevelTable kLevels[] = {{1, kFirst}, {2, kSecond}, {3, kEmpty}, {0, nullptr}};
const ControlSymbol kNoSymbols[] = {{0, nullptr, nullptr, 0}};
const CommandArray kParams[] = {{"center", A, 11}, {"", nullptr, 0}};
const CommandTables kTables = {kLevels, kParams, kNoSymbols, kNoSymbols, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int ParamOf(const CommandArray* row) { return row == nullptr ? -1 : row->param; }

TEST(CommandIndex, FindsTheFirstRowOfANameInItsOwnTable) {
  const CommandIndex index(kTables);
  EXPECT_EQ(ParamOf(index.Find(kFirst, "it")), 1);
  EXPECT_EQ(ParamOf(index.Find(kFirst, "item")), 2);
  EXPECT_EQ(ParamOf(index.Find(kFirst, "i")), 3);
  EXPECT_EQ(ParamOf(index.Find(kFirst, "x")), 5);
  EXPECT_EQ(ParamOf(index.Find(kSecond, "item")), 6);
  EXPECT_EQ(ParamOf(index.Find(kSecond, "Item")), 7);
  EXPECT_EQ(ParamOf(index.Find(kParams, "center")), 11);
}

TEST(CommandIndex, FindsNothingForANameItsTableLacks) {
  const CommandIndex index(kTables);
  EXPECT_EQ(index.Find(kFirst, "Item"), nullptr);   // only in the second table
  EXPECT_EQ(index.Find(kSecond, "it"), nullptr);    // only in the first
  EXPECT_EQ(index.Find(kFirst, "ite"), nullptr);    // a prefix of a name
  EXPECT_EQ(index.Find(kFirst, "items"), nullptr);  // a name and more
  EXPECT_EQ(index.Find(kFirst, ""), nullptr);
  EXPECT_EQ(index.Find(kEmpty, "it"), nullptr);
  EXPECT_EQ(index.Find(kParams, "it"), nullptr);
}

TEST(CommandIndex, NamesAreComparedWholeAndByCase) {
  const CommandIndex index(kTables);
  const std::string longer = "item";
  EXPECT_EQ(ParamOf(index.Find(kFirst, std::string_view(longer).substr(0, 2))), 1);
  EXPECT_EQ(index.Find(kFirst, "IT"), nullptr);
}

// Every row of the converter's own tables: the lookup gives the row that a
// walk from the first row finds, by comparing names one by one.
TEST(CommandIndex, AgreesWithAWalkOverEveryRowOfTheConvertersTables) {
  const CommandIndex& index = QuilletTables(RtfTarget::kModern);
  const CommandTables& tables = index.tables();
  auto check = [&index](const CommandArray* table) {
    for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
      const CommandArray* first = table;
      while (std::string(first->cpCommand) != row->cpCommand) ++first;
      EXPECT_EQ(index.Find(table, row->cpCommand), first) << row->cpCommand;
    }
  };
  for (const LevelTable* level = tables.levels; level->table != nullptr; ++level) check(level->table);
  check(tables.params);
  EXPECT_EQ(index.Find(tables.params, "itemize")->param, kLevelItemize);
  EXPECT_NE(index.Find(index.TableFor(kLevelDocument), "footnote"), nullptr);
  EXPECT_EQ(index.Find(index.TableFor(kLevelPreamble), "footnote"), nullptr);
}

// The index of some of a wider set's tables shares the wider index: it
// finds what an index of its own would, and nothing of the tables it lacks.
// A set with a table the wider one has not gets an index of its own.
TEST(CommandIndex, SomeOfAWiderSetsTablesAreFoundThroughIt) {
  const CommandArray kModern[] = {{"item", B, 21}, {"new", B, 22}, {"", nullptr, 0}};
  CommandTables wide_tables = kTables;
  wide_tables.commands_modern = kModern;
  const CommandIndex wide(wide_tables);
  const CommandIndex narrow(kTables, wide);
  EXPECT_EQ(narrow.tables().commands_modern, nullptr);
  for (const char* name : {"it", "item", "i", "x", "Item", "center", "new", "ite"}) {
    for (const CommandArray* table : {kFirst, kSecond, kEmpty, kParams}) {
      EXPECT_EQ(narrow.Find(table, name), CommandIndex(kTables).Find(table, name)) << name;
    }
  }
  EXPECT_EQ(ParamOf(wide.Find(kModern, "new")), 22);

  CommandTables other = kTables;
  const CommandArray kOwn[] = {{"own", A, 31}, {"", nullptr, 0}};
  other.params_keep_going = kOwn;
  const CommandIndex apart(other, wide);
  EXPECT_EQ(ParamOf(apart.Find(kOwn, "own")), 31);
  EXPECT_EQ(ParamOf(apart.Find(kFirst, "item")), 2);
  // The one key of a name serves every table.
  const CommandKey key = CommandIndex::Key("item");
  EXPECT_EQ(ParamOf(wide.Find(kFirst, key)), 2);
  EXPECT_EQ(ParamOf(wide.Find(kSecond, key)), 6);
  EXPECT_EQ(ParamOf(wide.Find(kModern, key)), 21);
}

// The classic index, made through the modern one, agrees with an index of
// the classic tables alone on every row of every table.
TEST(CommandIndex, TheClassicIndexAgreesWithOneOfItsOwn) {
  const CommandIndex& classic = QuilletTables(RtfTarget::kClassic);
  const CommandIndex own(classic.tables());
  const CommandTables& t = classic.tables();
  EXPECT_EQ(t.commands_modern, nullptr);
  auto check = [&](const CommandArray* table) {
    for (const CommandArray* row = table; row->cpCommand[0] != '\0'; ++row) {
      EXPECT_EQ(classic.Find(table, row->cpCommand), own.Find(table, row->cpCommand)) << row->cpCommand;
    }
  };
  for (const LevelTable* level = t.levels; level->table != nullptr; ++level) check(level->table);
  check(t.params);
  check(t.params_keep_going);
  // The control symbols are the classic ones, whatever the modern index has.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(classic.Symbol(c, false), own.Symbol(c, false)) << c;
    EXPECT_EQ(classic.Symbol(c, true), own.Symbol(c, true)) << c;
  }
}

}  // namespace
