// All state of one run of unfurl, in one object.
#pragma once
#include "definitions.h"
#include "expansion.h"
#include "files.h"
#include "messages.h"
#include "output_line.h"
#include "reader.h"

struct Unfurl {
  explicit Unfurl(Console console) : con(console) {}

  Console con;
  Reader reader;
  OutputLine line;
  DefinitionStore store;
  ExpansionState loop;
  ResultFile result;
};
