// The output line: everything the expansion loop puts out is appended to
// it, and it is written to the result when it grows past 80 columns
// (broken at a blank), when a layout command or an empty line asks for it,
// for verbatim lines, and at the end of the run.  No trailing blank and
// never two empty lines in a row reach the result.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct Unfurl;

struct OutputLine {
  static constexpr size_t lp = 80;  // the line width
  std::string chaine1;              // the line so far; its size is `num`
  size_t trimmed = 0;               // its length without trailing blanks
  // No blank stands where the line could break: its first lp characters
  // no longer change, so it stays so until the line is written.
  bool unbreakable = false;
  int nblanc = 99;                  // empty lines written in a row
};

void put_ch(Unfurl& u, std::string_view text);
// Writes the line to the result and clears it.
void put_line(Unfurl& u);
// Clears the line without writing it.
void init_line(Unfurl& u);
// Replaces the line by `text` as it stands (a verbatim line).
void SetLine(Unfurl& u, std::string_view text);
// The line holds something other than blanks.
bool HoldsText(const Unfurl& u);
// Writes the line if it holds text, else clears it, so that what comes
// next starts a line.
void StartLine(Unfurl& u);
