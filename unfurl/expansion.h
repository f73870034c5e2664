// The expansion loop `stocker`: reads the whole input and decides for every
// character what becomes of it.  Text goes to the output line with runs of
// blanks collapsed; a definition is stored and dropped; a call of a user
// macro is replaced by its expansion, which is pushed in front of the input
// and read again; any other command is copied, reported once, and for a
// few layout commands put at the start of a line.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "definitions.h"

struct Unfurl;

struct ExpansionState {
  ExpansionState();

  int pasblanc = 1;        // 1: the last thing put out was not a blank
  int accolade = 0;        // a "{" stood before the name being defined
  int dans_latexonly = 0;  // between \latexonly and \endlatexonly
  int attbegin = 0;        // brace counters that end the line after the
  int attend = 0;          // first argument of \begin and of \end
  std::vector<std::string> nominc;           // the commands reported so far
  std::unordered_set<std::string> reported;  // the same, to look them up
  TextTable text_arg;      // the arguments of the current call
  std::string chaine_com;  // the expansion being built
  std::string plain_run;   // a run of plain characters on its way to the output line
  // The characters expanded since a line was last read from a file: a macro
  // that calls itself without end reads no more input.
  unsigned long expanded = 0;
  unsigned long counted_at_line = 0;
};

// Resets the definition store and the output line before the loop starts.
void init_stocker(Unfurl& u);
// Runs the loop until the end of the input.
void stocker(Unfurl& u);
