// The math reader: the LaTeX source of one formula (what stands between its
// delimiters, or between \begin and \end of its environment) into the tree
// of math_tree.h.  It reads math as LaTeX and amsmath do; what it does not
// know (a command, an environment, broken braces) ends the reading with the
// problem named, so that the caller can write the formula another way.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "math/native/math_tree.h"

struct MathReadResult {
  bool ok = false;
  MathFormula formula;      // when ok
  std::string problem;      // when not: what was not understood ("\foo", "a { without its }")
  size_t problem_at = 0;    // where it stands, a byte offset into the source
};

// Reads `source` (UTF-8) as a formula of `layout`: kInline and kDisplay are
// one row (a display that is nothing but one split, aligned or gathered
// becomes its rows, with kAligned or kGathered); the others are rows split
// at \\ and cells split at &.
// The tree's nodes and made texts stand in an arena of the result's own, or
// in `arena` (which must then outlive the result; a caller reading formula
// after formula resets it between them).  Texts of the source are not
// copied: the result holds views of `source`, which must outlive it too.
MathReadResult ReadMath(std::string_view source, MathLayout layout, MathArena* arena = nullptr);

// Nesting deeper than this (braces, arguments, environments) is not read.
constexpr int kMathNestingLimit = 100;
