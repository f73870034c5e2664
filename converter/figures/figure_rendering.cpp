/*
 * Renders one page of a figure by running Ghostscript and hands back PNG bytes. RenderFigure
 * checks that a run is possible, builds the command line, runs it, reads the output file into
 * memory and deletes it unless files are kept. An upright figure is written by Ghostscript as PNG
 * and passed on unchanged. A turned one is written as raw PPM, whose pixels PpmToPng moves and
 * encodes. Failures come back as false with a sentence in `problem`.
 */
#include "figures/figure_rendering.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "bounded_read.h"
#include "config/trust.h"
#include "conversion.h"
#include "core/text.h"
#include "external/command_runner.h"
#include "external/private_folder.h"
#include "png_picture.h"

namespace {

// A rendered page is no larger than this: 32767 pixels a side of RGB.
constexpr size_t kLargestRendering = size_t{1} << 30;

// Ghostscript reads "%d" in the output name as the page number: a folder
// name with a % in it (TMPDIR's) must say %%.
std::string OutputFileName(const std::string& path) {
  // The output folder /tmp/50% becomes /tmp/50%%; the input name is no pattern and goes in
  // undoubled.
  std::string out;
  for (const char c : path) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string GhostscriptLine(const std::string& command, const std::string& input, const std::string& output,
                            FigureSource source, int page, bool ppm) {
  // The command is left unquoted, so the shell splits it into words and it may carry options of
  // its own.
  std::string line = command;
  line += " -q -dSAFER -dBATCH -dNOPAUSE";
  line += ppm ? " -sDEVICE=ppmraw" : " -sDEVICE=png16m";
  line += StrFormat(" -r%d -dTextAlphaBits=4 -dGraphicsAlphaBits=4", kFigureDpi);
  if (source == FigureSource::kPdf) {
    // pdfTeX shows a page's crop box, as Ghostscript does with this.
    line += StrFormat(" -dUseCropBox -dFirstPage=%d -dLastPage=%d", page, page);
  } else {
    // `page` plays no part here: it selects pages of a PDF only.
    line += " -dEPSCrop";
  }
  // The % signs are doubled first, then the whole option is quoted, so that it reaches Ghostscript
  // as one word whatever the folder is called.
  line += " " + ShellQuote("-sOutputFile=" + OutputFileName(output));
  line += " " + ShellQuote(input);
  return line;
}

std::string StatusProblem(const std::string& command, const CommandOutcome& outcome, int seconds) {
  const int status = outcome.status;
  // Tested before the status, because a command killed at its limit also has a status, 137 (128
  // plus SIGKILL's 9), which would hide the real reason.
  if (outcome.timed_out) return StrFormat("Ghostscript took longer than %d second%s", seconds, seconds == 1 ? "" : "s");
  if (status == 127 || status == 126) return StrFormat("Ghostscript (%s) could not be run", command.c_str());
  return StrFormat("Ghostscript ended with status %d", status);
}

// On false, `bytes` may still hold part of the file, so the result must be checked before they are
// used.
bool ReadWhole(const std::string& path, std::string& bytes) {
  bytes.clear();
  const BoundedRead read = ReadFileBounded(
      path, kLargestRendering, [&bytes](const char* data, size_t n) { bytes.append(data, n); },
      [&bytes](size_t n) { bytes.reserve(n); });
  return read.status == BoundedRead::kComplete;
}

// The next number of a PPM header, after blanks and comments.
bool HeaderNumber(const std::string& ppm, size_t& at, long& value) {
  for (;;) {
    while (at < ppm.size() && std::strchr(" \t\r\n", ppm[at]) != nullptr) ++at;
    if (at < ppm.size() && ppm[at] == '#') {
      while (at < ppm.size() && ppm[at] != '\n') ++at;
      continue;
    }
    break;
  }
  const size_t start = at;
  value = 0;
  // Nine digits at most keep the value below 1,000,000,000, which fits even a 32-bit long.
  while (at < ppm.size() && ppm[at] >= '0' && ppm[at] <= '9' && at - start < 9) {
    value = value * 10 + (ppm[at] - '0');
    ++at;
  }
  return at > start;
}

}  // namespace

bool PpmToPng(const std::string& ppm, int angle, int dpi, std::string& png, std::string& problem) {
  size_t at = 2;
  long width = 0, height = 0, maximum = 0;
  // The test of `at` against the size ensures that the blank skipped below exists, so the later
  // subtraction from the size cannot wrap around.
  if (ppm.compare(0, 2, "P6") != 0 || !HeaderNumber(ppm, at, width) || !HeaderNumber(ppm, at, height) ||
      !HeaderNumber(ppm, at, maximum) || maximum != 255 || at >= ppm.size()) {
    problem = "Ghostscript's picture is no 8-bit PPM file";
    return false;
  }
  ++at;  // the one blank after the header
  // The sides are bounded before they are multiplied; bytes beyond the needed width * height * 3
  // are ignored.
  if (width < 1 || height < 1 || width > kLargestPngSide || height > kLargestPngSide ||
      ppm.size() - at < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    problem = "Ghostscript's picture is cut short or too large";
    return false;
  }
  const auto* pixels = reinterpret_cast<const unsigned char*>(ppm.data() + at);
  // A quarter turn swaps the sides: 3 wide by 2 high becomes 2 wide by 3 high.
  const bool quarter = angle == 90 || angle == 270;
  const long out_w = quarter ? height : width;
  const long out_h = quarter ? width : height;
  std::vector<unsigned char> turned;
  const unsigned char* rows = pixels;
  if (angle != 0) {
    turned.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (long y = 0; y < height; ++y) {
      for (long x = 0; x < width; ++x) {
        // With width 3 and height 2, the top right pixel (2,0) goes to (0,0) at 90 degrees, to
        // (0,1) at 180 and to (1,2) at 270.
        long tx = x, ty = y;  // where the pixel goes, turned anticlockwise
        if (angle == 90) {
          tx = y;
          ty = width - 1 - x;
        } else if (angle == 180) {
          tx = width - 1 - x;
          ty = height - 1 - y;
        } else if (angle == 270) {
          tx = height - 1 - y;
          ty = x;
        }
        // Source rows are `width` pixels long but target rows `out_w`; mixing them up would shear
        // a quarter turn.
        std::memcpy(&turned[(static_cast<size_t>(ty) * out_w + tx) * 3], pixels + (static_cast<size_t>(y) * width + x) * 3, 3);
      }
    }
    rows = turned.data();
  }
  if (!EncodeRgbPng(RgbRows{rows, static_cast<int>(out_w), static_cast<int>(out_h)}, dpi, png)) {
    problem = "the rendered picture could not be encoded as PNG";
    return false;
  }
  return true;
}

bool RenderFigure(Conversion& q, const std::string& path, FigureSource source, int page, int angle,
                  std::string& png, std::string& problem) {
  const std::string& command = q.config.GhostscriptCommand;
  if (command.find_first_not_of(" \t") == std::string::npos) {
    problem = "config.cfg names no ghostscript command to render PDF and PostScript figures";
    return false;
  }
  // Checked here, as the folder is below, because RunExternalCommand would end the whole run over
  // either, while this way the caller gets a reason.
  problem = TrustedConfigProblem(q);
  if (!problem.empty()) return false;
  if (!MakePrivateFolder(q, problem)) return false;
  const bool ppm = angle != 0;
  // The counter rises with each attempt, failed ones too, so no rendering of this conversion
  // reuses an earlier one's file name.
  const std::string output =
      StrFormat("%s/figure-%d.%s", q.external.RunDir.c_str(), ++q.figures.rendered, ppm ? "ppm" : "png");
  ExternalCommand run;
  run.line = GhostscriptLine(command, path, output, source, page, ppm);
  run.time_limit = q.config.TimeLimit;
  const CommandOutcome outcome = RunExternalCommand(q, run);
  std::string bytes;
  // Read and deleted before the outcome is judged, so that a failed run leaves no partial picture
  // behind either.
  const bool made = ReadWhole(output, bytes);
  if (!q.external.KeepFiles) unlink(output.c_str());
  if (outcome.status != 0 || outcome.timed_out) {
    problem = StatusProblem(command, outcome, run.time_limit);
    return false;
  }
  if (!made || bytes.empty()) {
    problem = "Ghostscript made no picture";
    return false;
  }
  if (!ppm) {
    png = std::move(bytes);
    return true;
  }
  return PpmToPng(bytes, angle, kFigureDpi, png, problem);
}
