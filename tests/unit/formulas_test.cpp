// Formulas in the wrong place: every nested-formula and misplaced-environment
// message, and the handlers' own checks of their codes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/fatal.h"
#include "math/formulas.h"
#include "run.h"
#include "test_conversion.h"

namespace {

// The console text of converting `body` after \begin{document}, which must
// end the run.
std::string FatalText(const std::string& body) {
  std::istringstream in("\\begin{document}\n" + body + "\n\\end{document}\n");
  std::ostringstream out, err;
  const std::string rtf = testing::TempDir() + "formulas_test.rtf";
  EXPECT_EQ(RunQuillet({"quillet", "-o", rtf}, in, out, err), kFatalStatus) << body;
  const std::string text = out.str();
  const size_t at = text.find("\nquillet: ERROR: ");
  return at == std::string::npos ? text : text.substr(at);
}

TEST(CmdFormula, NestingAndMisplacedEnvironmentsEndTheRun) {
  struct Case {
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {"\\(a\\(", "nested formulas (1) in File: stdin at linenumber: 2"},
      {"a\\)", "nested formulas (2) in File: stdin at linenumber: 2"},
      {"$a\\[", "nested formulas (3) in File: stdin at linenumber: 2"},
      {"\\[a\\]\n\\]", "nested formulas (4) in File: stdin at linenumber: 3"},
      {"$\\begin{math}", "\\begin{<math>} in math mode in File: stdin at linenumber: 2"},
      {"\\end{math}", "\\end{<math>} not in math mode in File: stdin at linenumber: 2"},
      {"\\(\\begin{displaymath}", "\\begin{<displaymath>} in math mode in File: stdin at linenumber: 2"},
      {"\\end{displaymath}", "\\end{<displaymath>} not in math mode in File: stdin at linenumber: 2"},
      {"$$a$b$$", "\nError: environ 32 closed by 31 at line 2"},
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
