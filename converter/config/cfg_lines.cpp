/*
 * Cuts configuration text into reader-sized lines and picks the name out of an entry line;
 * ReadEntryLines joins the two steps.
 */
#include "config/cfg_lines.h"

namespace {
constexpr size_t kReadPiece = 511;
}

std::vector<std::string> SplitCfgLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    size_t stop = end == std::string::npos ? text.size() : end + 1;
    // A 600-character line without NULs gives pieces of 511 and 89; the first still exceeds
    // kCfgLineLimit, so ReadEntryLines stops there.
    if (stop - at > kReadPiece) stop = at + kReadPiece;
    std::string line = text.substr(at, stop - at);
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    lines.push_back(std::move(line));
    // Advancing by `stop`, not the shortened line's size, keeps text after a NUL from returning as
    // a line.
    at = stop;
  }
  return lines;
}

bool SplitEntryLine(const std::string& line, std::string& name, size_t& value_at) {
  const size_t backslash = line.find_first_of("\\#");
  if (backslash == std::string::npos || line[backslash] == '#') return false;
  const size_t comma = line.find(',', backslash + 1);
  if (comma == std::string::npos) return false;
  name = line.substr(backslash + 1, comma - backslash - 1);
  value_at = comma + 1;
  return true;
}
