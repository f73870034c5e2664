// libFuzzer target over inkblot's entry point: the fuzzer's first byte picks
// the options (bit 0: -i, bit 1: the picture goes to /dev/null instead of a
// file that is replaced each run, bit 2: -p png), the other bytes are the PBM
// image.
// Build with clang: cmake -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "inkblot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratch scratch("inkblot-fuzz");
  const std::string& dir = scratch.path();
  if (size == 0) return 0;
  const std::string image = dir + "/page.pbm";
  std::ofstream(image, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  std::vector<std::string> args = {"inkblot", "-o", (data[0] & 2) ? "/dev/null" : dir + "/out.rtf"};
  if (data[0] & 1) args.push_back("-i");
  if (data[0] & 4) args.insert(args.end(), {"-p", "png"});
  args.push_back(image);
  std::ostringstream out, err;
  RunInkblot(args, out, err);
  return 0;
}
