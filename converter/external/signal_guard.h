// What a signal that ends quillet (SIGINT, SIGTERM, SIGHUP) must clean up
// first: the process groups of the outside commands that are running and the
// private folders that exist.  The handlers are in place only while some
// private folder is registered; once the cleanup is done, the signal is
// raised again with its default action, so quillet ends with the status a
// shell shows for that signal.
#pragma once
#include <signal.h>
#include <sys/types.h>

// A private folder to remove on such a signal (`keep`: -D, left in place).
// Returns false when no room is left to note it; the folder is then removed
// only by the normal end of the run.
bool GuardFolder(const char* path, bool keep);
void UnguardFolder(const char* path);

// A running command's process group, to kill whole on such a signal.
void GuardProcessGroup(pid_t group);
void UnguardProcessGroup(pid_t group);

// Blocks the three signals while a command is started and noted, so that no
// signal falls between the two and leaves the command running.
class DeferredSignals {
 public:
  DeferredSignals();
  ~DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;

 private:
  sigset_t saved_;
};
