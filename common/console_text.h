// Text from outside the program (file names, lines read from a file,
// configuration labels) made safe to show on a terminal.
#pragma once
#include <string>
#include <string_view>

// `text` with every control byte (0x00 to 0x1f but the tab, and 0x7f) written
// as a backslash, 'x' and two lowercase hexadecimal digits, so an escape
// sequence read from a file is shown as "\x1b[2J" instead of clearing the
// screen, and a line feed in a name cannot start a line that looks like a
// message of its own.  All other bytes, backslashes and the bytes of UTF-8
// sequences among them, are kept.
std::string EscapeControlBytes(std::string_view text);
