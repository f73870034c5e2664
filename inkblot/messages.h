// inkblot's console messages.  Everything goes to one stream (standard
// output); every form starts with a line feed so each message begins a line
// of its own.
#pragma once
#include <ostream>
#include <string>

struct Console {
  std::ostream& out;
  std::string progname;  // argv[0], control bytes escaped: the first word of every error message
};

// Thrown by `error` after its message is written; only RunInkblot catches it.
struct InkblotFatal {
  int status;
};

void Message(Console& con, const std::string& text);
void OutputError(Console& con, const std::string& text);
void warning(Console& con, const std::string& text);
// Writes "<progname>: ERROR: <text>" and "Program aborted", then ends the
// run with status 255.
[[noreturn]] void error(Console& con, const std::string& text);
