// A conversion for in-process tests: console streams held in memory and the
// LaTeX input set directly.
#pragma once
#include <sstream>
#include <string>

#include "conversion.h"

struct TestConversion {
  std::ostringstream out, err;
  Conversion q{out, err};

  explicit TestConversion(const std::string& input = "") {
    q.progname = "quillet";
    q.latexname = "in.tex";
    q.fTex = InputSource(input);
  }
  // What the handler left unread of the input.
  std::string Rest() {
    std::string rest;
    for (int c; (c = q.fTex.get()) != -1;) rest += static_cast<char>(c);
    return rest;
  }
  std::string Rtf() const { return std::string(q.fRtf.bytes()); }
};
