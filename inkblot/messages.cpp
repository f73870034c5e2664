/*
 * A line feed goes before each text, and a fatal error leaves by exception, so local objects are
 * destroyed on the way out.
 */
#include "messages.h"

void Message(Console& con, const std::string& text) { con.out << '\n' << text; }

void OutputError(Console& con, const std::string& text) { con.out << '\n' << text; }

void warning(Console& con, const std::string& text) { OutputError(con, "WARNING: " + text); }

void error(Console& con, const std::string& text) {
  OutputError(con, con.progname + ": ERROR: " + text);
  OutputError(con, "Program aborted\n");
  throw InkblotFatal{255};
}
