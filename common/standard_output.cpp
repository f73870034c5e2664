/*
 * Flushes cout before stdout, which may hold its bytes, and reports a failure as an errno.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

int FlushStandardOutput() {
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  if (flushed && std::cout.good() && !std::ferror(stdout)) return 0;
  return reason != 0 ? reason : EIO;
}
