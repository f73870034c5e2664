// What rendering formulas keeps through one conversion: the formula count,
// the private directory that holds the temporary files, and the files of the
// formula whose LaTeX document is open.  Math mode itself (`MathMode`) is
// per-level state and lives with the environment stack.
#pragma once
#include <cstdio>
#include <string>

// The names of one formula's files, built anew for every formula.
struct EquationNames {
  std::string TeXoutputName;  // <dir>/eqn-N.tmp: the LaTeX document
  std::string TeXoutputLog;   // <dir>/eqn-N.log
  std::string TeXoutputAux;   // <dir>/eqn-N.aux
  std::string PBMname;        // <dir>/eqn-N.pbm: the bitmap read back
  std::string TeXoutput;      // <dir>/eqn-N: stem of the by-products
  std::string TeXoutputNone;  // eqn-N: the bare stem
  std::string DepthName;      // <dir>/eqn-N.dat: the depth the document writes
};

struct MathState {
  MathState() = default;
  MathState(const MathState&) = delete;
  MathState& operator=(const MathState&) = delete;
  // A run that ends while a formula is being rendered, or after formulas were
  // rendered, leaves nothing behind in TMPDIR (unless files are to be kept).
  ~MathState();

  // Formulas, pictures and music pieces begun so far; names the files.
  int EqNumber = 0;

  // The directory made inside TMPDIR at the first rendered formula, so that
  // two conversions at once never meet each other's files; empty before.
  std::string RunDir;
  bool KeepFiles = false;  // -D: every temporary file stays for inspection

  // The formula being rendered: its code (0 when none), its names and its
  // LaTeX document while that is open.
  int OpenCode = 0;
  EquationNames names;
  FILE* fMathTeX = nullptr;
};
