// What running outside programs (LaTeX, dvips, Ghostscript, BibTeX) keeps
// through one conversion: the private folder they all work in.  It is made
// at the first command and removed whole when the conversion ends, under -D
// excepted (every file then stays for inspection).
#pragma once
#include <string>

struct ExternalState {
  ExternalState() = default;
  ExternalState(const ExternalState&) = delete;
  ExternalState& operator=(const ExternalState&) = delete;
  // Removes the private folder with everything in it, unless it is kept.
  ~ExternalState();

  // The folder made inside TMPDIR for this run alone, so that two
  // conversions at once never meet each other's files; empty before.  The
  // commands get it as their TMPDIR.
  std::string RunDir;
  bool KeepFiles = false;  // -D: every temporary file stays for inspection
};
