// libFuzzer target over the converter's entry point: the fuzzer's bytes are
// the LaTeX input, read from standard input as with "quillet -o /dev/null".
// Built twice by tests/fuzz/CMakeLists.txt: quillet_fuzz writes the classic
// RTF, quillet_modern_fuzz the RTF of target=modern (QUILLET_FUZZ_MODERN).
//
// The formula road is fuzzed as well: the configuration names stand-in
// commands in place of LaTeX and the bitmap converter, which leave the depth
// file and the PBM bitmap that the input itself carries.  Everything after
// the last line "%%PBM" of the input is the render result: its first line is
// what the depth file says (for a batch, of every formula), the rest is the
// bitmap of every page.  Without such a line a small valid result is left.
// A batch's stand-in tells the page of every formula as the batch document
// asks, so that the pictures are taken; the formula store, which renders a
// formula that comes again only once, is reached by any repeated formula.
//
// The RTF goes to /dev/null, which is written in place: replacing a file
// flushes it to disk, which would cost more than the conversion itself.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "run.h"

namespace {

#ifdef QUILLET_FUZZ_MODERN
constexpr const char* kTarget = "modern";
#else
constexpr const char* kTarget = "classic";
#endif

constexpr std::string_view kMarker = "\n%%PBM\n";

void WriteFile(const std::string& path, std::string_view bytes, mode_t mode = 0600) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  chmod(path.c_str(), mode);
}

// The stand-ins and a config.cfg naming them, in the scratch folder, which
// RTFPATH puts before the program's own folder (the working directory, which
// scripts/fuzz.sh makes a folder of its own, holds no config.cfg).
class StandIns {
 public:
  StandIns() : scratch_("quillet-fuzz") {
    const std::string& s = scratch_.path();
    // latextmp DIR/eqn-N.tmp: the depth file eqn-N.dat beside the document.
    WriteFile(s + "/latex", "#!/bin/sh\ncp \"" + s + "/depth\" \"${1%.tmp}.dat\"\n", 0700);
    // latexbatch DIR/eqn-batch.tmp: one page per formula in the order of the
    // document, and every formula's depth the one the input gives.
    WriteFile(s + "/latex-batch",
              "#!/bin/sh\nread -r depth < \"" + s + "/depth\"\n"
              "sed -n 's/.*write\\\\zzz{formula \\([0-9]*\\) page.*/\\1/p' \"$1\" | {\n"
              "  page=0\n  while read -r n; do page=$((page + 1)); echo \"formula $n page $page\";"
              " echo \"formula $n depth $depth\"; done\n} > \"${1%.tmp}.dat\"\n",
              0700);
    // dvi2pbm STEM and dvi2pbmbatch --pages STEM: the bitmap of every page.
    WriteFile(s + "/pbm",
              "#!/bin/sh\nif [ \"$1\" = --pages ]; then\n  n=$(grep -c ' page ' \"$TMPDIR/$2.dat\")\n"
              "  i=1; while [ $i -le $n ]; do cp \"" + s + "/page.pbm\" \"$TMPDIR/$2-$i.pbm\"; i=$((i + 1)); done\n"
              "else\n  cp \"" + s + "/page.pbm\" \"$TMPDIR/$1.pbm\"\nfi\n",
              0700);
    WriteFile(s + "/config.cfg", "latextmp=" + s + "/latex\ndvi2pbm=" + s + "/pbm\nlatexbatch=" + s +
                                     "/latex-batch\ndvi2pbmbatch=" + s + "/pbm --pages\ntimelimit=5\ntarget=" +
                                     kTarget + "\n");
    setenv("RTFPATH", s.c_str(), 1);
  }

  // Leaves the render result that the input carries, or the default one;
  // gives the LaTeX input.
  std::string_view Prepare(std::string_view data) const {
    const size_t at = data.rfind(kMarker);
    std::string_view depth = "2.5pt\n", page("P4\n9 2\n\xff\x80\x00\x00", 11);
    if (at != std::string_view::npos) {
      const std::string_view result = data.substr(at + kMarker.size());
      const size_t end = result.find('\n');
      depth = result.substr(0, end == std::string_view::npos ? result.size() : end + 1);
      page = end == std::string_view::npos ? std::string_view() : result.substr(end + 1);
      data = data.substr(0, at + 1);
    }
    // Written only when they change: most inputs leave the default.
    if (depth != depth_ || page != page_) {
      depth_.assign(depth);
      page_.assign(page);
      WriteFile(scratch_.path() + "/depth", depth_);
      WriteFile(scratch_.path() + "/page.pbm", page_);
    }
    return data;
  }

 private:
  FuzzScratch scratch_;
  mutable std::string depth_ = "(none)", page_;
};

}  // namespace

// The length of the input picks the options, so that every input is also
// tried keeping going (-k), read as UTF-8, with every formula rendered (-M)
// and in one batch (-j), without a byte spent on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StandIns stand_ins;
  const std::string_view latex = stand_ins.Prepare(std::string_view(reinterpret_cast<const char*>(data), size));
  std::istringstream in{std::string(latex)};
  std::ostringstream out, err;
  std::vector<std::string> args{"quillet"};
  if (size % 2 == 1) args.push_back("-k");
  if (size % 4 >= 2) args.insert(args.end(), {"-C", "UTF-8"});
  if (size % 8 >= 4) args.push_back("-M");
  if (size % 16 >= 8) args.push_back("-j");
  args.insert(args.end(), {"-o", "/dev/null"});
  RunQuillet(args, in, out, err);
  return 0;
}
