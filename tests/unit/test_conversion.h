// The one fixture of the unit tests: a conversion wired as the program wires
// it, its console streams held in memory and its LaTeX input set directly.
#pragma once
#include <sstream>
#include <string>

#include "conversion.h"
#include "core/environments.h"
#include "core/scanner.h"
#include "tables_and_hooks.h"

struct TestConversion {
  std::ostringstream out, err;
  Conversion q{out, err, QuilletTables(), QuilletHooks()};

  explicit TestConversion(const std::string& input = "") {
    q.progname = "quillet";
    q.latexname = "in.tex";
    q.fTex = InputSource(input);
  }
  // As after \begin{document}: in the body at level 1, with the bottom pair
  // of the scanner's level stack in place, as the run sequence leaves it.
  TestConversion& InBody() {
    q.bInDocument = 1;
    PushEnvironment(q, kLevelDocument);
    Push(q, 1, 0);
    return *this;
  }
  // What the handler left unread of the input.
  std::string Rest() {
    std::string rest;
    for (int c; (c = q.fTex.get()) != kEnd;) rest += static_cast<char>(c);
    return rest;
  }
  std::string Rtf() const { return std::string(q.fRtf.bytes()); }
};
