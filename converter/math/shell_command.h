// Running the two external commands that render a formula: a command text
// and one name, through /bin/sh.
#pragma once
#include <string>

#include "core/state.h"

// `text` as one word for /bin/sh: as it stands when it holds only characters
// that the shell takes literally, else in single quotes.
std::string ShellQuote(const std::string& text);

// Runs `line` through /bin/sh and waits for it.  The command sees TMPDIR set
// to `tmpdir` and reads /dev/null as its input, so it can never stop to wait
// for an answer.  The console is flushed first, so that the command's own
// output follows the messages written before it.  Returns the exit status:
// 128 plus the signal number for a command ended by a signal, 127 when no
// shell could be started.
int RunCommandLine(CoreState& q, const std::string& line, const std::string& tmpdir);

// The outside programs of figures and bibliographies (Ghostscript, BibTeX):
// `line` run as RunCommandLine runs it (from the starting directory, as the
// formula commands are, so that a command that config.cfg names relative to
// it is found; the files it works on are named by absolute paths), with
// TMPDIR `tmpdir`, and ended after `seconds` (through coreutils' timeout:
// status 124).  A program that cannot be found gives 127.  `assignments`
// ("NAME=value ...", already quoted) set variables of the program's
// environment.
int RunLimitedCommand(CoreState& q, const std::string& line, const std::string& tmpdir, int seconds,
                      const std::string& assignments = std::string());
