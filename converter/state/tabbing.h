// The tab stops of the tabbing environment, recorded by \= until the next
// \kill writes them at the start of its line.  Whether tabbing is on and
// where the current line began live in the core, since the dispatcher reads
// and sets them.
#pragma once
#include <vector>

struct TabbingState {
  std::vector<int> tabstoparray;  // positions in twips, in the order set
  int number_of_tabstops() const { return static_cast<int>(tabstoparray.size()); }
};
