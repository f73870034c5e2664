#include "replace_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "replacement_stream.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using ReplaceFileTest = ScratchDir;
using Names = std::vector<std::string>;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST_F(ReplaceFileTest, ReplacesTheFileAndKeepsItsMode) {
  WriteFile("out.rtf", "old contents that are longer than the new");
  ASSERT_EQ(chmod(PathOf("out.rtf").c_str(), 0754), 0);
  EXPECT_EQ(ReplaceFileWhole(PathOf("out.rtf"), "new"), 0);
  EXPECT_EQ(ReadFile("out.rtf"), "new");
  EXPECT_EQ(ModeOf(PathOf("out.rtf")), 0754u);
  EXPECT_EQ(ListDir(), Names{"out.rtf"});
}

TEST_F(ReplaceFileTest, NewFileGetsTheUsualModeAndARelativeNameWorks) {
  const mode_t old_mask = umask(027);
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(ReplaceFileWhole("out.rtf", "new"), 0);
  fs::current_path(old_dir);
  umask(old_mask);
  EXPECT_EQ(ReadFile("out.rtf"), "new");
  EXPECT_EQ(ModeOf(PathOf("out.rtf")), 0640u);
}

// Until Commit the new contents sit in a file of their own beside the target,
// under a name no one can guess; the target keeps the old contents.
TEST_F(ReplaceFileTest, NewContentsWaitBesideTheTargetUntilCommitted) {
  WriteFile("out.rtf", "old");
  ReplacementFile first;
  ReplacementFile second;
  ASSERT_EQ(first.Open(PathOf("out.rtf")), 0);
  ASSERT_EQ(second.Open(PathOf("out.rtf")), 0);
  EXPECT_EQ(first.Write("new", 3), 0);
  const Names names = ListDir();
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : {names[0], names[1]}) {
    EXPECT_EQ(name.rfind(".out.rtf.", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string(".out.rtf.").size() + 16 + 4) << name;
  }
  EXPECT_EQ(ReadFile("out.rtf"), "old");
  EXPECT_EQ(first.Commit(), 0);
  EXPECT_EQ(ReadFile("out.rtf"), "new");
  second.Discard();
  EXPECT_EQ(ListDir(), Names{"out.rtf"});
}

TEST_F(ReplaceFileTest, UncommittedFileIsDroppedAndTheTargetStays) {
  WriteFile("out.rtf", "old");
  {
    ReplacementFile file;
    ASSERT_EQ(file.Open(PathOf("out.rtf")), 0);
    file.Write("partial", 7);
  }
  EXPECT_EQ(ReadFile("out.rtf"), "old");
  EXPECT_EQ(ListDir(), Names{"out.rtf"});
}

// The link stays a link; the file it points to (here by a relative name from
// another directory, through a second link) gets the new contents.
TEST_F(ReplaceFileTest, LinkedTargetHasTheFileItPointsToReplaced) {
  fs::create_directories(PathOf("real"));
  fs::create_directories(PathOf("links"));
  WriteFile("real/out.rtf", "old");
  ASSERT_EQ(chmod(PathOf("real/out.rtf").c_str(), 0600), 0);
  fs::create_symlink("../real/out.rtf", PathOf("links/middle"));
  fs::create_symlink("middle", PathOf("links/out.rtf"));
  EXPECT_EQ(ReplaceFileWhole(PathOf("links/out.rtf"), "new"), 0);
  EXPECT_EQ(ReadFile("real/out.rtf"), "new");
  EXPECT_EQ(ModeOf(PathOf("real/out.rtf")), 0600u);
  EXPECT_TRUE(fs::is_symlink(PathOf("links/out.rtf")));
  EXPECT_EQ(fs::read_symlink(PathOf("links/out.rtf")), "middle");
  EXPECT_EQ(ListDir("links"), (Names{"middle", "out.rtf"}));
  EXPECT_EQ(ListDir("real"), Names{"out.rtf"});
}

TEST_F(ReplaceFileTest, DanglingLinkCreatesTheFileItNames) {
  fs::create_directories(PathOf("real"));
  fs::create_symlink("real/out.rtf", PathOf("out.rtf"));
  EXPECT_EQ(ReplaceFileWhole(PathOf("out.rtf"), "new"), 0);
  EXPECT_EQ(ReadFile("real/out.rtf"), "new");
  EXPECT_TRUE(fs::is_symlink(PathOf("out.rtf")));
}

// A device or a pipe cannot be replaced by a file: it is written in place,
// and a failing device fails the write.
TEST_F(ReplaceFileTest, DevicesAndPipesAreWrittenInPlace) {
  EXPECT_EQ(ReplaceFileWhole("/dev/null", "new"), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(ReplaceFileWhole("/dev/full", "new"), ENOSPC);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(ReplaceFileWhole("/proc/self/fd/" + std::to_string(ends[1]), "new"), 0);
  close(ends[1]);
  char got[8] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got), 3);
  EXPECT_STREQ(got, "new");
  close(ends[0]);
}

struct RefusedCase {
  const char* name;
  int error;
};

TEST_F(ReplaceFileTest, TargetsThatCannotBeWrittenAreRefusedBeforeAnyWrite) {
  fs::create_directories(PathOf("sub"));
  fs::create_symlink("loop", PathOf("loop"));
  const RefusedCase cases[] = {
      {"", ENOENT},
      {"sub", EISDIR},
      {"missing/out.rtf", ENOENT},
      {"loop", ELOOP},
  };
  for (const RefusedCase& c : cases) {
    const std::string target = *c.name ? PathOf(c.name) : "";
    ReplacementFile file;
    EXPECT_EQ(file.Open(target), c.error) << c.name;
    EXPECT_NE(file.Commit(), 0) << c.name;
  }
  EXPECT_EQ(ListDir(), (Names{"loop", "sub"}));
}

// Root may write any file, so the protection only shows for other users.
TEST_F(ReplaceFileTest, WriteProtectedFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a write-protected file";
  WriteFile("out.rtf", "old");
  ASSERT_EQ(chmod(PathOf("out.rtf").c_str(), 0444), 0);
  EXPECT_EQ(ReplaceFileWhole(PathOf("out.rtf"), "new"), EACCES);
  EXPECT_EQ(ReadFile("out.rtf"), "old");
  EXPECT_EQ(ListDir(), Names{"out.rtf"});
}

// A write past the file size limit fails (the limit is set in a child
// process, which reports the error through its exit status): the old file
// is untouched and the new one is gone.
TEST_F(ReplaceFileTest, WritePastTheFileSizeLimitLeavesTheOldFile) {
  WriteFile("out.rtf", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    ReplacementFile file;
    ReplacementStreamBuf buffer(file);
    std::ostream out(&buffer);
    if (file.Open(PathOf("out.rtf")) != 0) _exit(100);
    out << std::string(5000, 'x');
    out.flush();
    _exit(out.bad() ? file.Commit() : 101);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EFBIG);
  EXPECT_EQ(ReadFile("out.rtf"), "old");
  EXPECT_EQ(ListDir(), Names{"out.rtf"});
}

TEST_F(ReplaceFileTest, StreamWritesReachTheFileInOrder) {
  std::string expected;
  for (int i = 0; i < 100000; ++i) expected += std::to_string(i) + ' ';
  ReplacementFile file;
  ASSERT_EQ(file.Open(PathOf("out.rtf")), 0);
  ReplacementStreamBuf buffer(file);
  std::ostream out(&buffer);
  for (int i = 0; i < 100000; ++i) out << i << ' ';
  out.flush();
  EXPECT_TRUE(out.good());
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(ReadFile("out.rtf"), expected);
}

}  // namespace
