// libFuzzer target over verstamp's entry point: the fuzzer's first two bytes
// set the day and month of the clock reading (out-of-range values included),
// the other bytes are version.h, which each run rewrites.
// Build with clang: cmake -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "clock_time.h"
#include "fuzz_scratch.h"
#include "verstamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratch scratch("verstamp-fuzz");
  const std::string& dir = scratch.path();
  if (size < 2) return 0;
  ClockTime now{1999, data[1] % 16, data[0] % 40, 8, 5, 3, 45};
  std::ofstream(dir + "/version.h", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
  std::ostringstream out;
  RunVerstamp(dir, now, out);
  return 0;
}
