// Formulas in the wrong place: every nested-formula and misplaced-environment
// message, and the handlers' own checks of their codes.
#include <gtest/gtest.h>

#include <string>

#include "core/fatal.h"
#include "core/scanner.h"
#include "math/formulas.h"
#include "test_conversion.h"

namespace {

// The console text of converting `body` in the document body, which must end
// the run.
std::string FatalText(const std::string& body) {
  TestConversion t(body);
  t.InBody();
  EXPECT_THROW(Convert(t.q), FatalExit) << body;
  return t.out.str();
}

TEST(CmdFormula, NestingAndMisplacedEnvironmentsEndTheRun) {
  struct Case {
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {"\\(a\\(", "nested formulas (1) in File: in.tex at linenumber: 1"},
      {"a\\)", "nested formulas (2) in File: in.tex at linenumber: 1"},
      {"$a\\[", "nested formulas (3) in File: in.tex at linenumber: 1"},
      {"\\[a\\]\n\\]", "nested formulas (4) in File: in.tex at linenumber: 2"},
      {"$\\begin{math}", "\\begin{<math>} in math mode in File: in.tex at linenumber: 1"},
      {"\\end{math}", "\\end{<math>} not in math mode in File: in.tex at linenumber: 1"},
      {"\\(\\begin{displaymath}", "\\begin{<displaymath>} in math mode in File: in.tex at linenumber: 1"},
      {"\\end{displaymath}", "\\end{<displaymath>} not in math mode in File: in.tex at linenumber: 1"},
      {"$$a$b$$", "\nError: environ 32 closed by 31 at line 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatalText(c.body), std::string("\nquillet: ERROR: ") + c.message + "\nProgram aborted\n")
        << c.body;
  }
}

TEST(CmdExponent, OnlySuperscriptAndSubscript) {
  TestConversion t;
  EXPECT_THROW(CmdExponent(t.q, 31), FatalExit);
  EXPECT_EQ(t.out.str(), "\nquillet: ERROR: Abnormal CmdExponent 31\nProgram aborted\n");
}

}  // namespace
