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

// A command started and not yet waited for, so that several can run at
// once (the batches of formulas on several cores).  Each is killed whole and
// reaped by FinishCommand, which every started command must reach.
struct RunningCommand {
  int pid = 0;              // 0: it could not be started (status 127)
  int pidfd = -1;           // wakes a poll when it ends, where the kernel has them
  long long deadline = 0;   // monotonic milliseconds; 0: no limit
};
// Starts the command as RunExternalCommand does, without waiting for it.
RunningCommand StartExternalCommand(Conversion& q, const ExternalCommand& command);
// Waits until one of `running` has ended or has reached its limit, and
// gives its position.  Every command in it must be started and unfinished.
size_t AwaitAnyCommand(const std::vector<RunningCommand*>& running);
// Kills the command's group (stopped at its limit when it had not ended)
// and reaps it: how it ended.
CommandOutcome FinishCommand(RunningCommand& command);

// The limit of a batch of `count` pieces (formulas, figures) when one piece
// has `per_piece` seconds: one share more for every twenty pieces, so a batch
// of up to 19 has the time of one and a batch of 200 eleven times that.
int BatchTimeLimit(int per_piece, size_t count);
