// Runs every folder below stamps/ that holds a stdout as one stamping of a
// version header, in-process with the time fixed by the run.  As for the
// golden cases of the programs (tests/golden.sh), a case is one run or
// several: a folder holding in/ but no stdout is a case whose input each of
// its run folders shares, their own in/ laid over it.
//   time      "yyyy-mm-dd hh:mm:ss.cc", the clock reading the run gets
//   in/       files copied into a fresh directory before the run
//   stdout    the console lines expected, byte for byte
//   status    the exit status expected (absent: 0)
//   expect/   files that must exist afterwards, byte for byte
//   absent    names, one per line, of files that must not exist afterwards
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "verstamp.h"

namespace {

namespace fs = std::filesystem;

// The bytes of the file at `path`.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ClockTime ReadCaseTime(const fs::path& file) {
  ClockTime now;
  const std::string text = Contents(file);
  const int fields = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d.%d", &now.year, &now.month,
                                 &now.day, &now.hour, &now.minute, &now.second, &now.hundredths);
  EXPECT_EQ(fields, 7) << "bad time file " << file;
  return now;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  const fs::path root(VERSTAMP_CASES_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().filename() == "stdout") {
      names.push_back(fs::relative(entry.path().parent_path(), root).string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each case stamps in a scratch directory of its own, dir_.
class StampCase : public ScratchDir, public ::testing::WithParamInterface<std::string> {};

TEST_P(StampCase, MatchesExpectedConsoleAndFiles) {
  const fs::path dir = fs::path(VERSTAMP_CASES_DIR) / GetParam();
  const fs::path shared = dir.parent_path();
  if (fs::exists(shared / "in") && !fs::exists(shared / "stdout")) {
    fs::copy(shared / "in", dir_, fs::copy_options::recursive);
  }
  if (fs::exists(dir / "in")) {
    fs::copy(dir / "in", dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  std::ostringstream console;
  const int status = RunVerstamp(dir_.string(), ReadCaseTime(dir / "time"), console);

  EXPECT_EQ(console.str(), Contents(dir / "stdout"));
  const int expected_status = fs::exists(dir / "status") ? std::stoi(Contents(dir / "status")) : 0;
  EXPECT_EQ(status, expected_status);
  if (fs::exists(dir / "expect")) {
    for (const auto& entry : fs::recursive_directory_iterator(dir / "expect")) {
      if (!entry.is_regular_file()) continue;
      const fs::path actual = dir_ / fs::relative(entry.path(), dir / "expect");
      ASSERT_TRUE(fs::exists(actual)) << actual;
      EXPECT_EQ(Contents(actual), Contents(entry.path())) << actual;
    }
  }
  if (fs::exists(dir / "absent")) {
    std::istringstream names(Contents(dir / "absent"));
    for (std::string name; std::getline(names, name);) {
      if (name.empty()) continue;
      EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    }
  }
}

std::string CaseTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Stamps, StampCase, ::testing::ValuesIn(CaseNames()), CaseTestName);

}  // namespace
