// libFuzzer target over unfurl's entry point: the fuzzer's bytes are the
// source file, expanded as with "unfurl in.tex /dev/null", the source in a
// scratch folder.  The files that an \input names are looked for in the
// working directory, which scripts/fuzz.sh makes a folder of its own.  The
// result goes to /dev/null, which is written in place: replacing a file
// flushes it to disk, which would cost more than the expansion itself on
// every run.
// Build with clang: cmake -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_scratch.h"
#include "unfurl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratch scratch("unfurl-fuzz");
  const std::string source = scratch.path() + "/in.tex";
  std::ofstream(source, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::istringstream in;
  std::ostringstream out;
  RunUnfurl({"unfurl", source, "/dev/null"}, in, out, out);
  return 0;
}
