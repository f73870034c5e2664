// The one runner of outside commands: status, environment, input, the time
// limit, the process group killed whole, the private folder and the signals
// that end quillet.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "external/command_runner.h"
#include "external/private_folder.h"
#include "test_conversion.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A conversion whose commands may run (no config.cfg is looked at).
struct Runner {
  std::optional<TestConversion> t{std::in_place};
  Runner() { t->q.config.trusted = true; }
  CommandOutcome Run(const std::string& line, int limit = 0, std::vector<std::string> env = {}) {
    ExternalCommand command;
    command.line = line;
    command.time_limit = limit;
    command.environment = std::move(env);
    return RunExternalCommand(t->q, command);
  }
  const std::string& Folder() const { return t->q.external.RunDir; }
};

// Whether a process of that number is there (a zombie counts as gone).
bool RunningNow(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return false;
  int read_pid = 0;
  char name[256] = {}, state = 0;
  const int got = std::fscanf(f, "%d %255s %c", &read_pid, name, &state);
  std::fclose(f);
  return got == 3 && state != 'Z';
}

// A killed process may take a moment to go: whether it is there after a second.
bool Running(pid_t pid) {
  for (int k = 0; k < 100 && RunningNow(pid); ++k) usleep(10000);
  return RunningNow(pid);
}

pid_t ReadPid(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  int pid = 0;
  if (f != nullptr) {
    if (std::fscanf(f, "%d", &pid) != 1) pid = 0;
    std::fclose(f);
  }
  return pid;
}

TEST(ShellQuote, PlainNamesStayAndOthersAreQuoted) {
  EXPECT_EQ(ShellQuote("eqn-12"), "eqn-12");
  EXPECT_EQ(ShellQuote("/tmp/quillet-Ab3xYz/eqn-1.tmp"), "/tmp/quillet-Ab3xYz/eqn-1.tmp");
  EXPECT_EQ(ShellQuote("/tmp/a b/eqn-1.tmp"), "'/tmp/a b/eqn-1.tmp'");
  EXPECT_EQ(ShellQuote("it's$HOME;`x`"), "'it'\\''s$HOME;`x`'");
  EXPECT_EQ(ShellQuote(""), "''");
}

TEST(RunExternalCommand, StatusPrivateTmpdirSettingsAndNoInput) {
  Runner r;
  EXPECT_EQ(r.Run("exit 3").status, 3);
  ASSERT_FALSE(r.Folder().empty());
  EXPECT_EQ(r.Run("test \"$TMPDIR\" = '" + r.Folder() + "' && test -d \"$TMPDIR\"").status, 0);
  // The command's own settings replace quillet's of the same name.
  setenv("openin_any", "a", 1);
  EXPECT_EQ(r.Run("test \"$openin_any\" = p", 0, {"openin_any=p"}).status, 0);
  unsetenv("openin_any");
  // Standard input is /dev/null: a command that reads ends at once.
  EXPECT_EQ(r.Run("read line").status, 1);
  EXPECT_EQ(r.Run("kill -TERM $$").status, 128 + SIGTERM);
  EXPECT_FALSE(r.Run("exit 0", 5).timed_out);
}

TEST(RunExternalCommand, TheLimitKillsTheWholeGroupAndNothingOutlivesTheCommand) {
  Runner r;
  // A command whose child sleeps on after the shell was killed: the group goes.
  const auto start = std::chrono::steady_clock::now();
  const CommandOutcome stopped = r.Run("sleep 30 & echo $! > \"$TMPDIR/child\"; wait", 1);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(stopped.timed_out);
  EXPECT_EQ(stopped.status, 128 + SIGKILL);
  EXPECT_LT(took, 5.0);
  const pid_t child = ReadPid(r.Folder() + "/child");
  ASSERT_GT(child, 0);
  EXPECT_FALSE(Running(child));
  // One left in the background by a command that ends in time goes as well.
  const CommandOutcome done = r.Run("sleep 30 & echo $! > \"$TMPDIR/left\"", 10);
  EXPECT_FALSE(done.timed_out);
  EXPECT_EQ(done.status, 0);
  const pid_t left = ReadPid(r.Folder() + "/left");
  ASSERT_GT(left, 0);
  EXPECT_FALSE(Running(left));
}

TEST(PrivateFolder, RemovedWholeAtTheEndUnlessKeptByTheDebugSwitch) {
  for (int debug : {0, 1}) {
    Runner r;
    r.t->q.Debug = debug;
    ASSERT_EQ(r.Run("mkdir -p \"$TMPDIR/a/b\" && touch \"$TMPDIR/a/b/c\" \"$TMPDIR/.d\" && "
                    "ln -s / \"$TMPDIR/root\"").status,
              0);
    const std::string folder = r.Folder();
    ASSERT_TRUE(Exists(folder + "/a/b/c"));
    r.t.reset();
    EXPECT_EQ(Exists(folder), debug != 0) << folder;
    if (debug) RemoveFolderTree(folder.c_str());
    EXPECT_FALSE(Exists(folder));
  }
  EXPECT_TRUE(Exists("/bin/sh"));  // the link was removed, not followed
}

TEST(BatchTimeLimit, OneShareMoreForEveryTwentyPieces) {
  EXPECT_EQ(BatchTimeLimit(60, 1), 60);
  EXPECT_EQ(BatchTimeLimit(60, 19), 60);
  EXPECT_EQ(BatchTimeLimit(60, 20), 120);
  EXPECT_EQ(BatchTimeLimit(60, 200), 660);
  EXPECT_EQ(BatchTimeLimit(86400, 2000000), 2147483647);
}

// In a child process: a conversion runs a command that sleeps; each ending
// signal to the child kills the command's group, removes the folder and ends
// the child by that signal.
TEST(RunExternalCommand, AnEndingSignalKillsTheCommandAndRemovesTheFolder) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(report[0]);
      Runner r;
      r.Run("true");
      const std::string folder = r.Folder() + "\n";
      if (write(report[1], folder.data(), folder.size()) < 0) _exit(2);
      r.Run("sleep 60 & echo $! > \"$TMPDIR/child\"; echo > \"$TMPDIR/ready\"; wait", 0);
      _exit(3);
    }
    close(report[1]);
    char buffer[4096] = {};
    ssize_t n = 0, got;
    while ((got = read(report[0], buffer + n, sizeof buffer - 1 - n)) > 0 && buffer[n + got - 1] != '\n') n += got;
    if (got > 0) n += got;
    close(report[0]);
    const std::string folder(buffer, n > 0 ? n - 1 : 0);
    for (int k = 0; k < 500 && !Exists(folder + "/ready"); ++k) usleep(10000);
    ASSERT_TRUE(Exists(folder + "/ready"));
    const pid_t child = ReadPid(folder + "/child");
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_FALSE(Exists(folder)) << folder;
    ASSERT_GT(child, 0);
    EXPECT_FALSE(Running(child));
  }
}

}  // namespace
