// Running the two external commands that render a formula: a command text
// and one name, through /bin/sh.
#pragma once
#include <string>

#include "core/state.h"

// `text` as one word for /bin/sh: as it stands when it holds only characters
// that the shell takes literally, else in single quotes.
std::string ShellQuote(const std::string& text);

// Runs `line` through /bin/sh and waits for it.  The command sees TMPDIR set
// to `tmpdir` and QUILLET_LIBEXEC to the folder of quillet's helper scripts,
// and reads /dev/null as its input, so it can never stop to wait for an
// answer; under -o - its standard output is standard error.  The console is flushed first, so that the command's own
// output follows the messages written before it.  Returns the exit status:
// 128 plus the signal number for a command ended by a signal, 127 when no
// shell could be started.
int RunCommandLine(CoreState& q, const std::string& line, const std::string& tmpdir);
