// The trust check of config.cfg before its commands are run: who owns the
// file, who may write it, and whether it is still the file that was read.
#include "config/trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "config/search.h"
#include "core/fatal.h"
#include "scratch_dir.h"
#include "test_conversion.h"

namespace {

namespace fs = std::filesystem;

using ConfigTrustTest = ScratchDir;

// A user who owns nothing here: nobody, or for a test run as nobody, the
// user after it.
uid_t Stranger() { return geteuid() == 65534 ? 65533 : 65534; }

struct ModeCase {
  mode_t mode;
  std::string problem;
};

TEST_F(ConfigTrustTest, OwnFileIsTrustedUnlessGroupOrOthersMayWriteIt) {
  const ModeCase cases[] = {
      {0644, ""},
      {0600, ""},
      {0755, ""},
      {0444, ""},
      {0664, "it is writable by its group"},
      {0646, "it is writable by others"},
      {0666, "it is writable by its group and by others"},
      {0622, "it is writable by its group and by others"},
  };
  WriteFile("config.cfg", "latextmp=latex\n");
  for (const ModeCase& c : cases) {
    ASSERT_EQ(chmod(PathOf("config.cfg").c_str(), c.mode), 0);
    EXPECT_EQ(ConfigTrustProblem(PathOf("config.cfg"), geteuid()), c.problem) << std::oct << c.mode;
  }
}

// A file of another user is refused however it is protected; one of root is
// trusted for everyone (the installed configuration).  The other user's file
// is made by handing it over, which only root may do; an unprivileged run
// asks instead on behalf of a stranger about a file of its own.
TEST_F(ConfigTrustTest, FileOfAnotherUserIsRefusedAndOneOfRootTrusted) {
  WriteFile("config.cfg", "latextmp=latex\n");
  ASSERT_EQ(chmod(PathOf("config.cfg").c_str(), 0644), 0);
  uid_t owner = geteuid();
  uid_t user = Stranger();
  if (geteuid() == 0) {
    ASSERT_EQ(chown(PathOf("config.cfg").c_str(), 65534, 65534), 0);
    owner = 65534;
    user = 0;
  }
  EXPECT_EQ(ConfigTrustProblem(PathOf("config.cfg"), user),
            "it belongs to user " + std::to_string(owner) + ", not to you (user " +
                std::to_string(user) + ") or root");
  struct stat info {};
  ASSERT_EQ(stat("/etc/passwd", &info), 0);
  ASSERT_EQ(info.st_uid, 0u);
  EXPECT_EQ(ConfigTrustProblem("/etc/passwd", Stranger()), "");
}

// The file that counts is the one the link leads to.
TEST_F(ConfigTrustTest, LinkIsJudgedByItsFile) {
  WriteFile("real.cfg", "");
  ASSERT_EQ(chmod(PathOf("real.cfg").c_str(), 0666), 0);
  fs::create_symlink("real.cfg", PathOf("config.cfg"));
  EXPECT_EQ(ConfigTrustProblem(PathOf("config.cfg"), geteuid()),
            "it is writable by its group and by others");
  EXPECT_EQ(ConfigTrustProblem(PathOf("missing.cfg"), geteuid()),
            "it cannot be looked at (No such file or directory)");
}

// As the run reads config.cfg, found in the current directory, and later
// wants to run its commands.
struct TrustRun : TestConversion {
  TrustRun() {
    q.BuiltinConfigDir = "/nonexistent/quillet-builtin";
    GetConfigs(q, q.config);
  }
  // The text of the fatal message, or "" when the check passed.
  std::string Check() {
    try {
      RequireTrustedConfig(q);
    } catch (const FatalExit& fatal) {
      EXPECT_EQ(fatal.status, kFatalStatus);
      return out.str();
    }
    return "";
  }
};

// The runs work in the scratch directory.
class TrustRunTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(before_);
    ScratchDir::TearDown();
  }
  fs::path before_;
};

TEST_F(TrustRunTest, RunStopsBeforeAnyCommandWithTheFileAndTheReason) {
  WriteFile("config.cfg", "latextmp=latex\ndvi2pbm=dvipbm\n");
  ASSERT_EQ(chmod("config.cfg", 0664), 0);
  TrustRun run;
  // Kept from the root, so it names the same file after the run has
  // changed its directory.
  EXPECT_EQ(run.q.config.source.path, PathOf("config.cfg"));
  EXPECT_EQ(run.Check(), "\nquillet: ERROR: The commands of " + PathOf("config.cfg") +
                             " are not run: it is writable by its group\nProgram aborted\n");
  ASSERT_EQ(chmod("config.cfg", 0644), 0);
  TrustRun fixed;
  EXPECT_EQ(fixed.Check(), "");
  EXPECT_TRUE(fixed.q.config.trusted);
}

// A well-protected file put in place of the one read proves nothing about the
// commands that were read.
TEST_F(TrustRunTest, FileReplacedAfterReadingIsRefused) {
  WriteFile("config.cfg", "latextmp=latex\n");
  ASSERT_EQ(chmod("config.cfg", 0644), 0);
  TrustRun run;
  WriteFile("other.cfg", "latextmp=latex\n");
  ASSERT_EQ(chmod("other.cfg", 0644), 0);
  ASSERT_EQ(std::rename("other.cfg", "config.cfg"), 0);
  EXPECT_EQ(run.Check(), "\nquillet: ERROR: The commands of " + PathOf("config.cfg") +
                             " are not run: it was replaced after it was read\nProgram aborted\n");
}

}  // namespace
