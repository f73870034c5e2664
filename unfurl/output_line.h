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

// What of an unbreakable line has been written out already, and what the
// blank rule after a command name needs to know of it: whether it ends in a
// letter, and the backslashes that stand before its last run of letters (or
// at its very end).
struct WrittenHead {
  bool any = false;             // part of the line is in the result already
  bool ends_in_letter = false;
  bool ends_in_backslash = false;
  // An odd number of backslashes before the letter run at its end, or at its
  // end itself.
  bool odd_backslashes = false;
};

struct OutputLine {
  static constexpr size_t lp = 80;  // the line width
  std::string chaine1;              // the line so far (after its written head); its size is `num`
  size_t trimmed = 0;               // its length without trailing blanks
  // No blank stands where the line could break: its first lp characters
  // no longer change, so it stays so until the line is written.
  bool unbreakable = false;
  // An unbreakable line grows without end (a word of a million letters):
  // past kHeld bytes its head goes to the result, and only the tail is kept.
  static constexpr size_t kHeld = 1 << 16;
  WrittenHead head;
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
// The line holds anything, blanks included, or part of it was written.
bool LineUnwritten(const Unfurl& u);
// Writes the line if it holds text, else clears it, so that what comes
// next starts a line.
void StartLine(Unfurl& u);
