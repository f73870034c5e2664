// unfurl's console.  Every message is one statement made of items: it starts
// a line of its own, every line begins with one blank, and an item that
// would run past column 80 starts a new line.  Prompts and messages go to
// standard output; typed answers come from standard input.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The banner of every run, and what --version shows.
inline constexpr char kUnfurlVersion[] = "unfurl routine, version 1.5";

struct Console {
  std::ostream& out;
  std::istream& in;
  bool quiet = false;  // -q: progress and warnings are not shown, errors are
};

// One item of a message, in the form it is written.
struct Item {
  std::string text;
};

// Texts are shown with their control bytes escaped ("\x1b"), since names
// and lines come from the files: an escape sequence read there must not
// act on the terminal.
// A text as it stands.
Item Text(std::string_view s);
// A text at its declared width: padded with blanks, never cut.
Item Field(std::string_view s, size_t width);
// An integer: a blank and its decimal digits.
Item Number(long n);

void Say(Console& con, std::initializer_list<Item> items);
// A message of progress or a warning, which -q silences.
void Tell(Console& con, std::initializer_list<Item> items);
// The system's words for an error number, after it: " (No such file or
// directory)".
Item Reason(int error);

// Thrown by Fail after its message is written; only RunUnfurl catches it.
struct UnfurlFatal {
  int status;
};

// Writes the message and ends the run with exit status 1.
[[noreturn]] void Fail(Console& con, std::initializer_list<Item> items);

// Ends the run for a file past the input size limit: "input larger than
// 1 GiB", then "file:" with its name at `width`.
[[noreturn]] void FailTooLarge(Console& con, std::string_view name, size_t width);
// The result would pass the size limit of inputs (quillet reads it next).
[[noreturn]] void FailResultTooLarge(Console& con);

// Reads one typed line (without its line end); at the end of standard input
// the answer is empty.
std::string ReadAnswer(Console& con);
