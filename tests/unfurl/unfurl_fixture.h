// A run of unfurl over a source text held in memory, for tests of the
// pieces: the reader and remplir read from it, messages land in `out`.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "state.h"

class UnfurlFixture : public ::testing::Test {
 protected:
  void Source(const std::string& text) {
    StartReading(u_, "test.tex", InputFile::FromText(text));
    init_stocker(u_);
    u_.reader.pile.clear();
    u_.reader.premier = 1;
  }

  // Everything left in the input, each line with its end-of-line blank.
  std::string Rest() {
    std::string rest;
    for (Char ch = proch_caract(u_); !ch.end(); ch = proch_caract(u_)) rest += ch.c;
    return rest;
  }

  // The messages of the fatal error that `step` ends with.
  template <typename Step>
  std::string FailureOf(Step step) {
    try {
      step();
    } catch (const UnfurlFatal& fatal) {
      EXPECT_EQ(fatal.status, 1);
      return out_.str();
    }
    ADD_FAILURE() << "no fatal error";
    return "";
  }

  std::istringstream in_;
  std::ostringstream out_;
  Unfurl u_{Console{out_, in_}};
};
