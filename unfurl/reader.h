// The character source of the expander: the input one character at a time
// with its category, from a pushback stack refilled line by line from the
// current file.  Refilling a line also handles the end of a file,
// \endinput, \input of another file, verbatim blocks (copied straight to
// the result) and empty lines (read as a marker command).  The stack also
// takes text pushed in front of the input, such as a macro's expansion.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"

struct Unfurl;

// Character categories.  3, 4 and 21 are treated alike everywhere.
enum Category {
  kEscape = 0,
  kOpenBrace = 1,
  kCloseBrace = 2,
  kDollar = 3,
  kAmpersand = 4,
  kHash = 6,
  kBlank = 10,
  kLetter = 11,
  kComment = 14,
  kDigit = 20,
  kOther = 21,
  kPair = 22,  // codes 25 and 27: the next character goes with them
  // Not a character: the source file has ended.  Every byte, 255 as well,
  // is an ordinary character.
  kEndOfInput = -1,
};

using CategoryTable = std::array<int, 256>;
// Builds the category table.
constexpr CategoryTable code() {
  CategoryTable t{};
  for (int& c : t) c = kOther;
  t['\\'] = kEscape;
  t['{'] = kOpenBrace;
  t['}'] = kCloseBrace;
  t['$'] = kDollar;
  t['&'] = kAmpersand;
  t['#'] = kHash;
  t[' '] = kBlank;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kLetter;
  t['%'] = kComment;
  for (int c = '1'; c <= '9'; ++c) t[c] = kDigit;
  t[25] = kPair;
  t[27] = kPair;
  return t;
}
inline constexpr CategoryTable catcode = code();

inline int cat(char c) { return catcode[static_cast<unsigned char>(c)]; }

// The characters that the expansion loop copies as they stand, one after
// the other, with no rule of their own.
inline bool IsPlain(int category) {
  return category == kLetter || category == kDigit || category == kOther || category == kDollar ||
         category == kAmpersand || category == kHash;
}

// One character and its category; at the end of input only the category
// says so.
struct Char {
  char c;
  int category;
  bool end() const { return category == kEndOfInput; }
};

// One file being read, the source or one that it pulls in.
struct SourceFile {
  std::string name;
  size_t name_width;  // the width of its name in messages
  InputFile input;
};

// Command names are kept and compared without blank padding; they are shown
// in messages at this width.
constexpr size_t kNameLength = 40;

struct Reader {
  std::string ligne;  // the current input line
  std::string pile;   // the pushback stack; its top, the next character, at the back
  int premier = 1;
  int unite0 = 0;     // the number of the source file
  int file = 10;      // the number of the file being read: 10 for the source
  std::vector<SourceFile> files;  // the source, then each file it includes
  bool ended = false;             // the source has ended: only the stack is left
  unsigned long lines_read = 0;   // lines taken from files, for the expansion guard
};

// Makes `input` the source file (file number 10).
void StartReading(Unfurl& u, std::string name, InputFile input);

Char proch_caract(Unfurl& u);
// Appends to `run` the plain characters (IsPlain) that the pushback stack
// holds next, taking them off it: an expansion's text is copied in runs.
void TakePlainRun(Unfurl& u, std::string& run);
// Pushes `text` so that its first character is read next.
void insert(Unfurl& u, std::string_view text);
// Shows the current input line between two rulers.
void print_ligne(Unfurl& u);
// A comment character empties the stack: the rest of the line and any
// pushed-back text not yet read are dropped.  Returns whether it was one.
bool test_pct(Unfurl& u, const Char& ch);
// Reads a command name after its backslash into `name` (with the backslash)
// and returns 1 for a name of letters, 0 for a one-character command.  At the
// end of input the name is the backslash alone.
int get_keyword(Unfurl& u, std::string& name);
// The length of `s` without its trailing blanks.
size_t trimlen(std::string_view s);
