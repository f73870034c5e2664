#include "external/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "config/trust.h"
#include "conversion.h"
#include "core/messages.h"
#include "external/private_folder.h"
#include "external/signal_guard.h"

extern char** environ;

namespace {

bool IsPlainShellChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("_-+=.,/:@%", c) != nullptr;
}

bool SameName(const char* entry, const std::string& setting) {
  const size_t eq = setting.find('=');
  return eq != std::string::npos && std::strncmp(entry, setting.c_str(), eq + 1) == 0;
}

// The process environment with TMPDIR and the command's own settings in
// place of any of the same name.
std::vector<std::string> EnvironmentFor(const ExternalCommand& command, const std::string& tmpdir,
                                        const std::string& helpers) {
  std::vector<std::string> settings = command.environment;
  settings.push_back("TMPDIR=" + tmpdir);
  // config.cfg names quillet's helper scripts by this folder.
  if (!helpers.empty()) settings.push_back("QUILLET_LIBEXEC=" + helpers);
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    bool replaced = false;
    for (const std::string& s : settings) replaced = replaced || SameName(*e, s);
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

int ExitStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 127;
}

// /bin/sh -c LINE in a process group of its own, reading /dev/null, with the
// three ending signals unblocked and at their default actions.
bool Spawn(const std::string& line, std::vector<std::string>& env, bool output_to_stderr, pid_t& pid) {
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string shell = "/bin/sh", dash_c = "-c", text = line;
  char* argv[] = {&shell[0], &dash_c[0], &text[0], nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Standard output carries the RTF under -o -: what the command prints
  // goes to standard error instead.
  if (output_to_stderr) posix_spawn_file_actions_adddup2(&actions, 2, 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, ending;
  sigemptyset(&none);
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&ending, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &ending);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0;
}

long long NowMilliseconds() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Whether the process has ended; it stays a zombie (WNOWAIT), so its number,
// which is its group's, cannot be given to another process before the group
// is killed.
// A process that cannot be waited for (a SIGCHLD set to be ignored reaps it
// at once) has ended too.
bool HasEnded(pid_t pid) {
  siginfo_t info {};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
  return info.si_pid == pid;
}

// Whether the command has ended or its time is up.
bool Done(const RunningCommand& command) {
  return command.pid == 0 || HasEnded(command.pid) ||
         (command.deadline > 0 && NowMilliseconds() >= command.deadline);
}

// How long a poll may sleep before one of the commands is due: at most
// 10 ms for a command without a pidfd, which is looked at that often.
int PollTimeout(const std::vector<RunningCommand*>& running) {
  long long wait = LLONG_MAX;
  const long long now = NowMilliseconds();
  for (const RunningCommand* command : running) {
    if (command->deadline > 0) wait = std::min(wait, std::max(0LL, command->deadline - now));
    if (command->pidfd < 0) wait = std::min(wait, 10LL);
  }
  return wait == LLONG_MAX ? -1 : static_cast<int>(std::min<long long>(wait, INT_MAX));
}

}  // namespace

std::string ShellQuote(const std::string& text) {
  bool plain = !text.empty();
  for (char c : text) plain = plain && IsPlainShellChar(c);
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += "'\\''"; else quoted += c;
  }
  return quoted + "'";
}

RunningCommand StartExternalCommand(Conversion& q, const ExternalCommand& command) {
  RequireTrustedConfig(q);
  std::string problem;
  if (!MakePrivateFolder(q, problem)) error(q, problem);
  q.fStd.flush();
  std::fflush(nullptr);

  std::vector<std::string> env = EnvironmentFor(command, q.external.RunDir, q.HelperDir);
  RunningCommand running;
  pid_t pid = 0;
  {
    DeferredSignals deferred;
    if (!Spawn(command.line, env, q.RtfStdout != nullptr, pid)) return running;
    GuardProcessGroup(pid);
  }
  running.pid = pid;
  running.pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (command.time_limit > 0) running.deadline = NowMilliseconds() + 1000LL * command.time_limit;
  return running;
}

size_t AwaitAnyCommand(const std::vector<RunningCommand*>& running) {
  std::vector<struct pollfd> watch;
  for (;;) {
    for (size_t i = 0; i < running.size(); ++i) {
      if (Done(*running[i])) return i;
    }
    watch.clear();
    for (const RunningCommand* command : running) {
      if (command->pidfd >= 0) watch.push_back({command->pidfd, POLLIN, 0});
    }
    const int timeout = PollTimeout(running);
    if (watch.empty()) {
      struct timespec pause = {0, 1000 * 1000 * static_cast<long>(timeout < 0 ? 10 : timeout)};
      nanosleep(&pause, nullptr);
    } else {
      poll(watch.data(), watch.size(), timeout);
    }
  }
}

CommandOutcome FinishCommand(RunningCommand& command) {
  CommandOutcome outcome;
  if (command.pid == 0) {
    outcome.status = 127;
    return outcome;
  }
  const pid_t pid = command.pid;
  outcome.timed_out = !HasEnded(pid);
  // The whole group goes, at the limit and after a normal end alike: nothing
  // the command started in the background outlives it.
  kill(-pid, SIGKILL);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  UnguardProcessGroup(pid);
  if (command.pidfd >= 0) close(command.pidfd);
  command = RunningCommand();
  outcome.status = ExitStatus(wait_status);
  return outcome;
}

CommandOutcome RunExternalCommand(Conversion& q, const ExternalCommand& command) {
  RunningCommand running = StartExternalCommand(q, command);
  std::vector<RunningCommand*> one{&running};
  AwaitAnyCommand(one);
  return FinishCommand(running);
}

int BatchTimeLimit(int per_piece, size_t count) {
  const long long limit = static_cast<long long>(per_piece) * (1 + static_cast<long long>(count) / 20);
  return limit < INT_MAX ? static_cast<int>(limit) : INT_MAX;
}
