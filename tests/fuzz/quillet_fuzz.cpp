// libFuzzer target over the converter's entry point: the fuzzer's bytes are
// the LaTeX input, read from standard input as with "quillet -o /dev/null" (and
// -k and -C UTF-8, as below).
// scripts/fuzz.sh builds it with clang and runs it; the configuration files
// are found beside the binary.  The RTF goes to /dev/null, which is written
// in place: replacing a file flushes it to disk, which would cost more than
// the conversion itself on every run.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"

// The length of the input picks the options, so that every input is also
// tried keeping going (-k) and read as UTF-8, without a byte spent on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  std::vector<std::string> args{"quillet"};
  if (size % 2 == 1) args.push_back("-k");
  if (size % 4 >= 2) args.insert(args.end(), {"-C", "UTF-8"});
  args.insert(args.end(), {"-o", "/dev/null"});
  RunQuillet(args, in, out, err);
  return 0;
}
