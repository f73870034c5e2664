/*
 * Starts /bin/sh with posix_spawn, waits for it and turns its wait status into one number.
 * RunCommandLine hands its line to the shell as it stands, so a name put into it has to pass
 * through ShellQuote first. The changed environment is a copy, and quillet's own variables stay as
 * they were.
 */
#include "math/shell_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

bool IsPlainShellChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("_-+=.,/:@%", c) != nullptr;
}

// The process environment with TMPDIR replaced and QUILLET_LIBEXEC set to
// the folder of quillet's helper scripts, which config.cfg names them by.
std::vector<std::string> EnvironmentWith(const std::string& tmpdir, const std::string& helpers) {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    // Inherited values of both names are dropped, so with empty `helpers` the child has no
    // QUILLET_LIBEXEC at all.
    if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "QUILLET_LIBEXEC=", 16) != 0) {
      env.emplace_back(*e);
    }
  }
  env.push_back("TMPDIR=" + tmpdir);
  if (!helpers.empty()) env.push_back("QUILLET_LIBEXEC=" + helpers);
  return env;
}

int ExitStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 127;
}

}  // namespace

std::string ShellQuote(const std::string& text) {
  // Empty text must come out as '', since without quotes the word would vanish from the command.
  bool plain = !text.empty();
  for (char c : text) plain = plain && IsPlainShellChar(c);
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so they are closed and reopened around \': it's
    // becomes 'it'\''s'.
    if (c == '\'') quoted += "'\\''"; else quoted += c;
  }
  return quoted + "'";
}

int RunCommandLine(CoreState& q, const std::string& line, const std::string& tmpdir) {
  q.fStd.flush();
  std::fflush(nullptr);

  std::vector<std::string> env = EnvironmentWith(tmpdir, q.HelperDir);
  std::vector<char*> envp;
  // These pointers lead into the strings of `env`, which must stay unchanged until posix_spawn
  // returns.
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string shell = "/bin/sh", dash_c = "-c", command = line;
  char* argv[] = {&shell[0], &dash_c[0], &command[0], nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Standard output carries the RTF under -o -: what the command prints
  // goes to standard error instead.
  if (q.RtfStdout != nullptr) posix_spawn_file_actions_adddup2(&actions, 2, 1);
  pid_t pid;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return 127;

  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
    // A wait interrupted by a signal is repeated, as the child is still running.
    if (errno != EINTR) return 127;
  }
  return ExitStatus(wait_status);
}
