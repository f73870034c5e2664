#include "cfg_lines.h"

namespace {
constexpr size_t kReadPiece = 511;
}

std::vector<std::string> SplitCfgLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    size_t stop = end == std::string::npos ? text.size() : end + 1;
    if (stop - at > kReadPiece) stop = at + kReadPiece;
    std::string line = text.substr(at, stop - at);
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    lines.push_back(std::move(line));
    at = stop;
  }
  return lines;
}
