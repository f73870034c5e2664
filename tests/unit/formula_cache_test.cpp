// The formula cache across runs: whole conversions with the stand-in
// commands of the golden cases, LaTeX's behind one that counts its runs, in
// a working directory whose config.cfg says cache=yes and whose cache folder
// ($XDG_CACHE_HOME/quillet) is its own.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "math/formula_cache.h"
#include "run.h"

#ifndef QUILLET_TEST_CONFIG_DIR
#error "QUILLET_TEST_CONFIG_DIR must name the test configuration directory"
#endif

namespace {

class CacheDir {
 public:
  explicit CacheDir(const std::string& config_lines = "cache=yes\n") {
    char tmpl[] = "/tmp/quillet-cache.XXXXXX";
    dir_ = mkdtemp(tmpl);
    EXPECT_EQ(std::system(("cp -r " QUILLET_TEST_CONFIG_DIR "/. " + dir_ + "/").c_str()), 0);
    Write("counting-latex", "echo run >> latex-runs\nexec sh stand-in-latex \"$@\"\n");
    Write("config.cfg", Read("config.cfg") + "latextmp=sh counting-latex\nlatexbatch=sh counting-latex\n" + config_lines);
    chmod((dir_ + "/config.cfg").c_str(), 0644);
    char here[4096];
    saved_ = getcwd(here, sizeof here) ? here : "/";
    EXPECT_EQ(chdir(dir_.c_str()), 0);
    Save("TMPDIR", dir_);
    Save("XDG_CACHE_HOME", dir_ + "/cache");
  }
  ~CacheDir() {
    EXPECT_EQ(chdir(saved_.c_str()), 0);
    for (const auto& [name, value] : saved_env_) {
      if (value.second) setenv(name.c_str(), value.first.c_str(), 1); else unsetenv(name.c_str());
    }
    EXPECT_EQ(std::system(("chmod -R u+rwx " + dir_ + " && rm -rf " + dir_).c_str()), 0);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Folder() const { return dir_ + "/cache/quillet"; }
  // The entries in the cache folder, by name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> found;
    DIR* d = opendir(Folder().c_str());
    for (dirent* e = d ? readdir(d) : nullptr; e != nullptr; e = readdir(d)) {
      if (e->d_name[0] != '.') found.push_back(e->d_name);
    }
    if (d) closedir(d);
    return found;
  }
  long long CacheBytes() const {
    long long total = 0;
    for (const std::string& name : Entries()) {
      struct stat info {};
      if (stat((Folder() + "/" + name).c_str(), &info) == 0) total += info.st_size;
    }
    return total;
  }

 private:
  void Save(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_env_.push_back({name, {old ? old : "", old != nullptr}});
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::string dir_, saved_;
  std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_env_;
};

struct Outcome {
  int status;
  std::string console;
  std::string rtf;
  size_t latex_runs;  // one at a time and batches alike
};

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

Outcome Convert(const CacheDir& work, const std::string& tex, std::vector<std::string> options = {"-M"}) {
  work.Write("in.tex", tex);
  std::vector<std::string> args{"quillet"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", "out.rtf", "in.tex"});
  std::istringstream in;
  std::ostringstream out, err;
  Outcome run;
  const size_t before = Count(work.Read("latex-runs"), "run");
  run.status = RunQuillet(args, in, out, err);
  run.console = out.str() + err.str();
  run.rtf = work.Read("out.rtf");
  run.latex_runs = Count(work.Read("latex-runs"), "run") - before;
  return run;
}

const char* const kPaper =
    "\\documentclass{article}\n\\begin{document}\n$x$ and $y$ with \\[z\\] and $x$ again\n\\end{document}\n";

// A second conversion of the same paper renders nothing and writes the same
// RTF, one formula at a time, in the batch and under target=modern alike.
TEST(FormulaCache, ASecondConversionRendersNothing) {
  const std::vector<std::vector<std::string>> ways = {{"-M"}, {"-M", "-j"}};
  for (const char* target : {"", "target=modern\n"}) {
    for (const auto& options : ways) {
      SCOPED_TRACE(std::string(target) + (options.size() > 1 ? "-j" : "one at a time"));
      CacheDir work(std::string("cache=yes\n") + target);
      const Outcome first = Convert(work, kPaper, options);
      ASSERT_EQ(first.status, 0) << first.console;
      EXPECT_GE(first.latex_runs, 1u);
      EXPECT_EQ(work.Entries().size(), 3u);  // x, y and z; the repeat is the same formula
      const Outcome second = Convert(work, kPaper, options);
      EXPECT_EQ(second.status, 0) << second.console;
      EXPECT_EQ(second.latex_runs, 0u) << second.console;
      EXPECT_EQ(second.rtf, first.rtf);
    }
  }
}

// What the picture depends on is in the key: another package line, another
// size or another command renders again; the same source in another paper
// is found.
TEST(FormulaCache, WhatChangesThePictureIsAMiss) {
  CacheDir work;
  ASSERT_EQ(Convert(work, kPaper).status, 0);
  const Outcome other_head = Convert(work,
      "\\documentclass{article}\n\\usepackage{amssymb}\n\\begin{document}\n$x$\n\\end{document}\n");
  EXPECT_EQ(other_head.latex_runs, 1u) << other_head.console;
  const Outcome other_size = Convert(work, "\\documentclass{article}\n\\begin{document}\n{\\large $x$}\n\\end{document}\n");
  EXPECT_EQ(other_size.latex_runs, 1u);
  const Outcome other_paper = Convert(work, "\\documentclass{article}\n\\begin{document}\nAt last $y$.\n\\end{document}\n");
  EXPECT_EQ(other_paper.latex_runs, 0u);
  work.Write("config.cfg", work.Read("config.cfg") + "latextmp=sh ./counting-latex\n");
  const Outcome other_command = Convert(work, kPaper);
  EXPECT_EQ(other_command.latex_runs, 3u);
}

// An entry that does not read back whole is a miss; the picture rendered
// anew replaces it, and the run after that finds it again.
TEST(FormulaCache, ADamagedEntryIsRenderedAgainAndReplaced) {
  CacheDir work;
  const Outcome first = Convert(work, kPaper);
  const std::vector<std::string> entries = work.Entries();
  ASSERT_EQ(entries.size(), 3u);
  const std::string path = "cache/quillet/" + entries[0];
  std::string bytes = work.Read(path);
  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string flipped = bytes;
  flipped[flipped.size() - 12] ^= 0x20;
  const Damage damages[] = {{"cut short", bytes.substr(0, bytes.size() / 2)},
                            {"a byte changed", flipped},
                            {"empty", ""},
                            {"another format", "quillet formula cache 0\n" + bytes.substr(24)}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    work.Write(path, d.bytes);
    const Outcome again = Convert(work, kPaper);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.latex_runs, 1u) << again.console;
    EXPECT_EQ(again.rtf, first.rtf);
    EXPECT_EQ(work.Read(path), bytes);
    EXPECT_EQ(Convert(work, kPaper).latex_runs, 0u);
  }
}

// The entries of one key read back; every other key and every change of
// the bytes is refused.
TEST(FormulaCache, AnEntryHoldsItsWholeKey) {
  const std::string key = "7:png|5:$x^2$", picture = "{\\pict\\pngblip 0a0b}";
  const std::string bytes = CacheEntryBytes(key, picture);
  std::string found;
  ASSERT_TRUE(ReadCacheEntry(bytes, key, found));
  EXPECT_EQ(found, picture);
  EXPECT_FALSE(ReadCacheEntry(bytes, "7:png|5:$x^3$", found));
  EXPECT_FALSE(ReadCacheEntry(bytes, key + "x", found));
  EXPECT_FALSE(ReadCacheEntry(bytes + "0", key, found));
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] ^= 0x01;
    EXPECT_FALSE(ReadCacheEntry(changed, key, found)) << "byte " << at;
  }
}

// A picture of about 660 kilobytes as the bitmap's hexadecimal rows.
std::string LargePicture(int seed) {
  std::string pbm = "P4\n2400 1100\n";
  for (int i = 0; i < 300 * 1100; ++i) pbm += static_cast<char>((i * 37 + seed) & 0x5a);
  return pbm;
}

// Past cachelimit the entries unused longest go: of three large pictures
// and a limit of one megabyte, the last one rendered stays.
TEST(FormulaCache, TheOldestEntriesGoPastTheLimit) {
  CacheDir work("cache=yes\ncachelimit=1\n");
  for (int n = 1; n <= 3; ++n) work.Write("picture-eqn-" + std::to_string(n) + ".pbm", LargePicture(n));
  const std::string paper = "\\documentclass{article}\n\\begin{document}\n$a$ $b$ $c$\n\\end{document}\n";
  ASSERT_EQ(Convert(work, paper).status, 0);
  EXPECT_LE(work.CacheBytes(), 1LL << 20);
  EXPECT_EQ(work.Entries().size(), 1u);
  // $c$ is found; $a$ is rendered again, and then $c$ goes: the hit on it
  // came before $a$ was kept.
  const std::string alone = "\\documentclass{article}\n\\begin{document}\n$%$\n\\end{document}\n";
  auto only = [&](const char* letter) { return std::string(alone).replace(alone.find('%'), 1, letter); };
  EXPECT_EQ(Convert(work, only("c")).latex_runs, 0u);
  EXPECT_EQ(Convert(work, only("a")).latex_runs, 1u);
  EXPECT_EQ(Convert(work, only("a")).latex_runs, 0u);
  EXPECT_EQ(Convert(work, only("c")).latex_runs, 1u);
  EXPECT_LE(work.CacheBytes(), 1LL << 20);
}

// --no-cache, no cache key, and a folder that others may write (or that is
// a link): every formula is rendered and nothing is kept there.
TEST(FormulaCache, OffWhenAskedOrUnsafe) {
  {
    CacheDir work;
    ASSERT_EQ(Convert(work, kPaper).status, 0);
    const Outcome off = Convert(work, kPaper, {"-M", "--no-cache"});
    EXPECT_EQ(off.latex_runs, 3u);
    CacheDir fresh;
    EXPECT_EQ(Convert(fresh, kPaper, {"-M", "--no-cache"}).latex_runs, 3u);
    EXPECT_TRUE(fresh.Entries().empty());
  }
  {
    CacheDir work("");
    EXPECT_EQ(Convert(work, kPaper).latex_runs, 3u);
    EXPECT_EQ(Convert(work, kPaper).latex_runs, 3u);
    struct stat info {};
    EXPECT_NE(stat(work.Folder().c_str(), &info), 0);
  }
  for (mode_t mode : {0770, 0707}) {
    CacheDir work;
    ASSERT_EQ(Convert(work, kPaper).status, 0);
    ASSERT_EQ(chmod(work.Folder().c_str(), mode), 0);
    const Outcome unsafe = Convert(work, kPaper);
    EXPECT_EQ(unsafe.latex_runs, 3u) << "mode " << mode;
    EXPECT_NE(unsafe.console.find("the formula cache " + work.Folder() + " is not used: others may write to it"),
              std::string::npos)
        << unsafe.console;
    EXPECT_EQ(Count(unsafe.console, "formula cache"), 1u);
  }
  {
    CacheDir work;
    ASSERT_EQ(Convert(work, kPaper).status, 0);
    ASSERT_EQ(std::system(("mv " + work.Folder() + " " + work.Folder() + "-real && ln -s quillet-real " +
                           work.Folder()).c_str()),
              0);
    const Outcome linked = Convert(work, kPaper);
    EXPECT_EQ(linked.latex_runs, 3u);
    EXPECT_NE(linked.console.find("is not used: it cannot be opened"), std::string::npos) << linked.console;
  }
}

}  // namespace
