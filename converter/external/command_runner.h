// The one way quillet runs another program (LaTeX, dvips, Ghostscript,
// BibTeX), for formulas, figures and bibliographies alike: a command line
// through /bin/sh, run only from a trusted config.cfg, in the run's private
// folder (its TMPDIR), reading /dev/null, in a process group of its own that
// is killed whole when its time is up, when it ends (nothing it started
// outlives it) and when quillet gets SIGINT, SIGTERM or SIGHUP.
#pragma once
#include <string>
#include <vector>

struct Conversion;

// `text` as one word for /bin/sh: as it stands when it holds only characters
// that the shell takes literally, else in single quotes.
std::string ShellQuote(const std::string& text);

struct ExternalCommand {
  std::string line;                      // for /bin/sh -c; its names quoted by ShellQuote
  int time_limit = 0;                    // seconds; 0: no limit
  std::vector<std::string> environment;  // NAME=VALUE on top of quillet's own
};

struct CommandOutcome {
  // The exit status: 128 plus the signal number for a command ended by a
  // signal (SIGKILL at the time limit), 127 when no shell could be started.
  int status = 0;
  bool timed_out = false;  // stopped at its time limit
};

// Runs the command and waits for it, at most its time limit.  The command
// sees TMPDIR set to the private folder (made here if it is not there yet; a
// folder that cannot be made ends the run).  The console is flushed first,
// so that the command's own output follows the messages written before it.
// The commands of an untrusted config.cfg end the run before anything runs.
CommandOutcome RunExternalCommand(Conversion& q, const ExternalCommand& command);

// The limit of a batch of `count` pieces (formulas, figures) when one piece
// has `per_piece` seconds: one share more for every twenty pieces, so a batch
// of up to 19 has the time of one and a batch of 200 eleven times that.
int BatchTimeLimit(int per_piece, size_t count);
