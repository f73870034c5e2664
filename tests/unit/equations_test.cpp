// Rendering formulas: the document head, the depth, the external commands
// and the temporary files they work in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/fatal.h"
#include "math/equations.h"
#include "math/formula_file.h"
#include "scratch_dir.h"
#include "test_conversion.h"

namespace {

// Drives formula rendering through a test conversion and checks three results: the RTF written,
// the console text and the files left on disk. The end-to-end tests replace the external commands
// with harmless shell ones, so no LaTeX is needed. Beginning a formula creates a run directory and
// writes the document there. Ending it runs the commands and writes the picture. Destroying the
// conversion removes the directory, unless debugging is on. Fatal errors arrive as a FatalExit
// exception, with the message already in the conversion's output.
bool Exists(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself, so a link whose target is gone still counts as present.
  return lstat(path.c_str(), &st) == 0;
}

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// A file that cannot be opened reads as "(missing)", so a comparison fails with a readable value
// instead of looking like an empty file.
std::string ReadFile(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "(missing)";
  // The int keeps EOF apart from a byte 0xFF, which a char could confuse with it.
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

// Sets TMPDIR for one test and puts back what was there.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const char* value) {
    // Copied before the environment changes, because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TMPDIR")) saved_ = old, had_ = true;
    if (value != nullptr) setenv("TMPDIR", value, 1); else unsetenv("TMPDIR");
  }
  ~ScopedTmpdir() {
    if (had_) setenv("TMPDIR", saved_.c_str(), 1); else unsetenv("TMPDIR");
  }

 private:
  std::string saved_;
  // Tells a TMPDIR that was unset from one set to an empty string, since saved_ is empty for both.
  bool had_ = false;
};

TEST(WriteEquationHead, ClassSizeAndEveryPackageLineInOrder) {
  struct Case {
    const char* point_size;
    const char* class_line;
  };
  // 10pt is the size that adds no class option; the other two appear in brackets.
  for (const Case& c : {Case{"10pt", "\\documentclass{article}"}, Case{"11pt", "\\documentclass[11pt]{article}"},
                        Case{"12pt", "\\documentclass[12pt]{article}"}}) {
    TestConversion t;
    t.q.cls.PointSize = c.point_size;
    OutputBuffer doc;
    WriteEquationHead(t.q, doc);
    EXPECT_EQ(doc.bytes(), std::string(c.class_line) + "\n\\begin{document}\n\\thispagestyle{empty}");
  }
  TestConversion t;
  t.q.cls.UsePackages = {"\\usepackage[T1]{fontenc}", "\\usepackage{amsmath}"};
  OutputBuffer doc;
  WriteEquationHead(t.q, doc);
  EXPECT_EQ(doc.bytes(),
            "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n\\usepackage{amsmath}"
            "\n\\begin{document}\n\\thispagestyle{empty}");
}

TEST(ReadDepth, PointsBecomeHalfPointsRoundedUp) {
  struct Case {
    const char* text;
    int half_points;
  };
  // A positive depth ends above its exact value: 2.5pt is exactly 5 half-points and gives 6,
  // 1.94444pt is 3.88888 and gives 4. Zero, negative, empty and non-numeric text give 0, and a
  // huge number gives a bounded result instead of overflowing.
  const Case cases[] = {
      {"2.5pt\n", 6}, {"1.94444pt\n", 4}, {"0.2pt\n", 1}, {"0.0pt\n", 0}, {"-1.5pt\n", 0},
      {"", 0},        {"pt\n", 0},        {"nan\n", 0},  {"1e300pt\n", 32769},
  };
  const std::string path = TestPath("eqn-1.dat");
  for (const Case& c : cases) {
    TestConversion t;
    WriteFile(path, c.text);
    t.q.math.names.DepthName = path;
    EXPECT_EQ(ReadDepth(t.q, t.q.linenumber), c.half_points) << c.text;
  }
}

// Unlike an empty depth file, which counts as 0, an absent one is fatal.
TEST(ReadDepth, AMissingDepthFileEndsTheRun) {
  TestConversion t;
  t.q.math.names.DepthName = "/nonexistent/eqn-1.dat";
  EXPECT_THROW(ReadDepth(t.q, t.q.linenumber), FatalExit);
  EXPECT_EQ(t.out.str(),
            "\nquillet: ERROR: Error opening output LaTeX data file /nonexistent/eqn-1.dat (No such file or "
            "directory)\nProgram aborted\n");
}

TEST(OpenMathTeX, NeverWritesThroughAFileOrALinkThatIsThere) {
  const std::string target = TestPath("target.txt");
  const std::string link = TestPath("eqn-1.tmp");
  WriteFile(target, "keep me");
  // Clears a link left by an earlier run, since symlink fails when the name is taken.
  unlink(link.c_str());
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& name : {target, link}) {
    TestConversion t;
    FILE* f = nullptr;
    EXPECT_THROW(OpenMathTeX(t.q, name, &f), FatalExit);
    // The name is taken, as a file or as a link: O_EXCL refuses it.
    EXPECT_EQ(t.out.str(), "\nquillet: ERROR: Error opening Math-TeX-file " + name + " (File exists)\nProgram aborted\n");
  }
  EXPECT_EQ(ReadFile(target), "keep me");
  unlink(link.c_str());
}

// Removes a directory tree when it goes.
struct RemovedAtEnd {
  std::string path;
  ~RemovedAtEnd() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// A conversion that renders \[a\] with commands that make a one-pixel
// picture, in a TMPDIR of the test's own.
struct Rendering {
  // Members are destroyed in reverse order: the conversion first, while its directory still
  // exists, then TMPDIR is restored, and last the tree is deleted.
  RemovedAtEnd tmp{TestPath("tmp")};
  ScopedTmpdir env{tmp.path.c_str()};
  // Optional, so that a test can end the conversion with reset() and look at the disk before the
  // tree goes.
  std::optional<TestConversion> t;
  Rendering() {
    mkdir(tmp.path.c_str(), 0700);
    WriteFile(tmp.path + "/one.pbm", std::string("P4\n1 1\n\x80", 8));
    // The input starts after the opening \[, whose kind the tests pass to BeginLatexEquation as a
    // code.
    t.emplace("a\\]");
    t->q.config.LaTeXingCommand = "true";
    // The formula's name is appended to the command, so sh -c receives "eqn-1" as $0. TMPDIR is
    // the run directory while the command runs, so ".." leads to the one.pbm written above.
    t->q.config.PBMingCommand = "sh -c 'cp \"$TMPDIR/../one.pbm\" \"$TMPDIR/$0.pbm\"'";
    // Set here, not read from a config.cfg whose owner would be checked.
    t->q.config.trusted = true;
    t->q.math.EqNumber = 1;
  }
  Conversion& q() { return t->q; }
};

TEST(EndLatexEquation, RemovesEveryFileAndTheRunDirectoryAtTheEnd) {
  Rendering r;
  BeginLatexEquation(r.q(), kRenderBrackets);
  // Copied, because the path is still needed after reset() has destroyed the conversion.
  const std::string dir = r.q().external.RunDir;
  EXPECT_EQ(dir.rfind(r.tmp.path + "/quillet-", 0), 0u) << dir;
  EXPECT_TRUE(Exists(dir + "/eqn-1.tmp"));
  // The closing delimiter stays in the input; only the formula's text has been taken.
  EXPECT_EQ(r.t->Rest(), "\\]");
  EndLatexEquation(r.q(), kRenderBrackets);
  // The one-pixel row is padded to two bytes, hence wbmwidthbytes2 and the four hex digits.
  EXPECT_EQ(r.t->Rtf(), "{\\pict\\wbitmap0\\picw1\\pich1\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2"
                        "\n\\picwgoal4\\pichgoal4\n\\picscalex100\\picscaley100\n0000\n}");
  EXPECT_FALSE(Exists(dir + "/eqn-1.tmp"));
  EXPECT_FALSE(Exists(dir + "/eqn-1.pbm"));
  EXPECT_TRUE(Exists(dir));
  r.t.reset();
  EXPECT_FALSE(Exists(dir));
}

TEST(EndLatexEquation, TheDebugSwitchKeepsEveryFile) {
  Rendering r;
  r.q().Debug = 1;
  BeginLatexEquation(r.q(), kRenderBrackets);
  EndLatexEquation(r.q(), kRenderBrackets);
  const std::string dir = r.q().external.RunDir;
  const std::string traces = r.t->out.str();
  const std::string expected[] = {
      "\n BeginLatexEquation(10), Environt=0",
      "\ntrue " + dir + "/eqn-1.tmp\nresult is 0",
      "\n" + r.q().config.PBMingCommand + " eqn-1\nresult is 0",
      "\nInput file  " + dir + "/eqn-1.pbm",
  };
  size_t at = 0;
  for (const std::string& line : expected) {
    // Each search starts where the previous match began, so the traces must appear in this order.
    // After a miss, at is npos and the later searches fail too.
    at = traces.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " in " << traces;
  }
  r.t.reset();
  EXPECT_TRUE(Exists(dir + "/eqn-1.tmp"));
  EXPECT_TRUE(Exists(dir + "/eqn-1.pbm"));
}

TEST(BeginLatexEquation, WithoutTmpdirTheFilesGoToTmp) {
  ScopedTmpdir env(nullptr);
  std::optional<TestConversion> t;
  t.emplace("a\\]");
  t->q.config.LaTeXingCommand = "true";
  t->q.config.PBMingCommand = "true";
  t->q.config.trusted = true;
  BeginLatexEquation(t->q, kRenderBrackets);
  const std::string dir = t->q.external.RunDir;
  EXPECT_EQ(dir.rfind("/tmp/quillet-", 0), 0u) << dir;
  // Number 0, because this test leaves EqNumber alone, while Rendering sets it to 1.
  EXPECT_TRUE(Exists(dir + "/eqn-0.tmp"));
  // A run that ends with the document still open removes it too.
  t.reset();
  EXPECT_FALSE(Exists(dir));
}

TEST(EndLatexEquation, AClosingOfAnotherKindRendersNothing) {
  Rendering r;
  BeginLatexEquation(r.q(), kRenderBrackets);
  const std::string dir = r.q().external.RunDir;
  // The mismatched closing still discards the open document, which is why the matching one below
  // finds nothing to render.
  EndLatexEquation(r.q(), kRenderDollarDisplay);
  EXPECT_FALSE(Exists(dir + "/eqn-1.tmp"));
  EXPECT_EQ(r.t->Rtf(), "");
  // With no document open, a closing writes nothing either.
  EndLatexEquation(r.q(), kRenderBrackets);
  EXPECT_EQ(r.t->Rtf(), "");
}

TEST(EndLatexEquation, ACodeWithoutAFrameEndsTheRun) {
  TestConversion t;
  EXPECT_THROW(EndLatexEquation(t.q, 3), FatalExit);
  EXPECT_EQ(t.out.str(), "\nquillet: ERROR: Illegal code to EndLatexEquation 3\nProgram aborted\n");
}

}  // namespace
