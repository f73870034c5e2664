// The scratch directory that the file-based fuzz targets run in: made once
// per fuzzing process under TMPDIR (or /tmp) and removed when it ends.
#pragma once
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

class FuzzScratch {
 public:
  // Makes the directory and caps the size of every file the process writes
  // at 1 MiB, so that an input declaring a huge output costs time, not disk:
  // the program meets the failed write and handles it, as past a user's limit.
  explicit FuzzScratch(const char* prefix) {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      abort();
    }
    path_ = pattern;
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
