// The font list's lookups and the once-per-run reading of configuration files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "config/cfg_cache.h"
#include "config/fonts.h"
#include "config/search.h"
#include "core/fatal.h"
#include "test_conversion.h"

namespace {

// A fresh directory that is the working directory while the object lives.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/quillet-cfg.XXXXXX";
    dir_ = mkdtemp(tmpl);
    char here[4096];
    saved_ = getcwd(here, sizeof here) ? here : "/";
  }
  ~TempDir() {
    EXPECT_EQ(chdir(saved_.c_str()), 0);
    EXPECT_EQ(std::system(("rm -rf " + dir_).c_str()), 0);
  }
  void Enter() const { EXPECT_EQ(chdir(dir_.c_str()), 0); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  const std::string& path() const { return dir_; }

 private:
  std::string dir_, saved_;
};

// A conversion whose built-in configuration directory does not exist, so
// that only the files a test writes are found.
struct Session : TestConversion {
  Session() { q.BuiltinConfigDir = "/nonexistent/quillet-builtin"; }
};

TEST(FontList, LookupsByEitherName) {
  TempDir dir;
  dir.Write("fonts.cfg",
            "# comment\nSans,Arial.\nMono,Courier New.\nSans,Helvetica.\nRoman,Times.\n");
  dir.Enter();
  Session run;
  EXPECT_EQ(GetTexFontNumber(run.q, "Roman"), 0);  // no table read yet
  WriteFontHeader(run.q);
  EXPECT_EQ(run.q.fRtf.bytes(),
            "\n{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}{\\f2\\fnil Helvetica;}"
            "{\\f3\\fnil Times;}}");
  EXPECT_EQ(GetTexFontNumber(run.q, "Roman"), 3);
  EXPECT_EQ(GetTexFontNumber(run.q, "Sans"), 0);     // the first of two
  EXPECT_EQ(GetTexFontNumber(run.q, "Mono"), 1);
  EXPECT_EQ(GetTexFontNumber(run.q, "roman"), 0);    // case-sensitive
  EXPECT_EQ(GetTexFontNumber(run.q, "Times"), 0);    // an RTF name, not a LaTeX one
  EXPECT_EQ(GetFontNumber(run.q, "Times"), 3);
  EXPECT_EQ(GetFontNumber(run.q, "Helvetica"), 2);
  EXPECT_EQ(GetFontNumber(run.q, "Roman"), 0);
  RemoveFontlist(run.q);
  EXPECT_EQ(GetTexFontNumber(run.q, "Roman"), 0);
  RemoveFontlist(run.q);  // a second time does nothing
  EXPECT_EQ(GetFontNumber(run.q, "Times"), 0);
}

TEST(FontList, SecondTableReplacesTheFirst) {
  TempDir dir;
  dir.Write("fonts.cfg", "Roman,Times.\nSans,Arial.\n");
  dir.Enter();
  Session run;
  WriteFontHeader(run.q);
  // Looked up twice in a row, the second time answered by the first.
  EXPECT_EQ(GetTexFontNumber(run.q, "Sans"), 1);
  EXPECT_EQ(GetTexFontNumber(run.q, "Sans"), 1);
  dir.Write("fonts.cfg", "Sans,Arial.\n");
  WriteFontHeader(run.q);
  EXPECT_EQ(run.q.fRtf.bytes(),
            "\n{\\fonttbl{\\f0\\fnil Times;}{\\f1\\fnil Arial;}}"
            "\n{\\fonttbl{\\f0\\fnil Arial;}}");
  EXPECT_EQ(GetTexFontNumber(run.q, "Sans"), 0);
  EXPECT_EQ(GetTexFontNumber(run.q, "Roman"), 0);
}

// A file kept after its first reading gives every later lookup the trace that
// a new search would write, and is not read again.
TEST(CfgCache, LaterLookupsRepeatTheSearchTrace) {
  TempDir work, beside;
  beside.Write("lookup.cfg", "contents\n");
  work.Enter();
  unsetenv("RTFPATH");
  Session run;
  run.q.Debug = 1;
  run.q.ProgramDir = beside.path();
  CfgFileCache cache;
  std::string text;
  ASSERT_TRUE(LoadCfgOnce(run.q, cache, "lookup.cfg", text));
  EXPECT_EQ(text, "contents\n");
  const std::string first = run.out.str();
  EXPECT_EQ(first, "\nquillet: Libdir=/nonexistent/quillet-builtin|"
                   "\nPath to quillet executable = " + beside.path() +
                   "\ntrying to open:lookup.cfg|"
                   "\ntrying to open:" + beside.path() + "/lookup.cfg|");
  std::remove((beside.path() + "/lookup.cfg").c_str());
  for (int i = 2; i <= 3; ++i) {
    text.clear();
    EXPECT_FALSE(LoadCfgOnce(run.q, cache, "lookup.cfg", text));
    EXPECT_EQ(text, "");
    std::string expected;
    for (int k = 0; k < i; ++k) expected += first;
    EXPECT_EQ(run.out.str(), expected);
  }
}

TEST(CfgCache, MissingFileEndsTheRunWithItsMessage) {
  TempDir work;
  work.Enter();
  unsetenv("RTFPATH");
  Session run;
  CfgFileCache cache;
  std::string text;
  EXPECT_THROW(LoadCfgOnce(run.q, cache, "absent.cfg", text), FatalExit);
  EXPECT_FALSE(cache.loaded);
  EXPECT_EQ(run.out.str(), "\nquillet: ERROR: Cannot open file 'absent.cfg' (No such file or directory).\nProgram aborted\n");
}

TEST(ConfigCfg, TimeLimitTakesWholeSecondsFromOneToADay) {
  struct Case {
    const char* value;
    int limit;
    bool warned;
  };
  const Case cases[] = {
      {"5", 5, false},     {"86400", 86400, false}, {"0", 60, true},  {"-3", 60, true},
      {"86401", 60, true}, {"2s", 60, true},        {"", 60, true},   {"99999999999999999999", 60, true},
  };
  for (const Case& c : cases) {
    TempDir work;
    work.Write("config.cfg", std::string("latextmp=true\ntimelimit=") + c.value + "\n");
    work.Enter();
    unsetenv("RTFPATH");
    Session run;
    GetConfigs(run.q, run.q.config);
    EXPECT_EQ(run.q.config.TimeLimit, c.limit) << c.value;
    const std::string warning = std::string("\nWARNING: config.cfg: timelimit ") + c.value +
                                " not understood (whole seconds from 1 to 86400), ignored";
    EXPECT_EQ(run.out.str(), c.warned ? warning : "") << c.value;
  }
}

}  // namespace
