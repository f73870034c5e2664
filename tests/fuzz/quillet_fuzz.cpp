// libFuzzer target over the converter's entry point: the fuzzer's bytes are
// the LaTeX input, read from standard input as with "quillet -o /dev/null".
// scripts/fuzz.sh builds it with clang and runs it; the configuration files
// are found beside the binary.  The RTF goes to /dev/null, which is written
// in place: replacing a file flushes it to disk, which would cost more than
// the conversion itself on every run.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  RunQuillet({"quillet", "-o", "/dev/null"}, in, out, err);
  return 0;
}
