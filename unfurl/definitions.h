// The definition store: the macros defined by \newcommand, \renewcommand
// and \def, with their number of parameters and their bodies, and the
// reader of braced texts (`remplir`) that also collects call arguments.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Unfurl;

constexpr int kMaxKeywords = 400;
constexpr size_t kTabcarSize = 15000;

// Texts stored one after the other in one store of fixed capacity: text k
// starts where text k-1 ends.  Text 0 is empty and stands before the first.
class TextTable {
 public:
  TextTable(int texts, size_t capacity);
  // Makes every text empty.
  void Clear();
  // Starts text k (1 and up) where text k-1 ends.
  void Begin(int k);
  // Appends a character to text k; false when the store is full.
  bool Add(int k, char c);
  std::string_view Get(int k) const;
  size_t capacity() const { return max_; }

 private:
  std::string store_;
  std::vector<size_t> debtext_;  // where text k starts in the store
  std::vector<size_t> nbcar_;    // its length
  size_t max_;
};

// One entry of the keyword table.
struct Keyword {
  std::string mot;  // the macro's name with its backslash
  int nbarg = 0;    // its number of parameters, 0 to 9
  int ecrase = 0;   // 1: superseded, or made inside \latexonly; never used
};

struct DefinitionStore {
  DefinitionStore();

  std::vector<Keyword> motcle;  // entries 1 to nbmot-1; entry 0 is unused
  int nbmot = 1;
  TextTable tabcar;             // the bodies, entry by entry
  // The entry in force for each name, so that a call is found at once.
  std::unordered_map<std::string, int> in_force;
};

// Resets the store to no definitions.
void ResetStore(DefinitionStore& s);
// Returns the entry in force for `name`, 0 if there is none.
int LookUp(const DefinitionStore& s, const std::string& name);
// Reads a definition after "\newcommand" or "\renewcommand" (`nouvcmd` 1)
// or "\def" (0) and stores it.  Returns at the end of input unfinished.
void ReadDefinition(Unfurl& u, int nouvcmd);
// Reads a braced text whose opening brace has been read into text k of
// `table`.  Returns false when the input ends before the closing brace.
bool remplir(Unfurl& u, int k, TextTable& table);
// Stores `text` as text k of `table`, with remplir's overflow message.
void StoreText(Unfurl& u, int k, TextTable& table, std::string_view text);
