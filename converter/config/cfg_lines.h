// Splitting a configuration file's text into the lines its readers see.
#pragma once
#include <string>
#include <vector>

// The lines of `text` as a reader taking at most 511 characters at a time
// sees them: a longer line comes out in pieces, each line keeps its line
// feed, and a NUL byte ends what is seen of a line (the rest of that piece is
// dropped, as with a C string).
std::vector<std::string> SplitCfgLines(const std::string& text);

// The longest line, its line feed included, that fonts.cfg, direct.cfg and
// ignore.cfg accept.
constexpr size_t kCfgLineLimit = 500;

// Finds the name of an entry line of direct.cfg or ignore.cfg: a backslash
// before any '#', the name, a comma.  Returns false for any other line; else
// sets `name` and `value_at`, where the entry's own text starts.
bool SplitEntryLine(const std::string& line, std::string& name, size_t& value_at);

// Reads the entry lines of `text` in order, as a lookup reads the file, into
// `entries` through `parse(line, value_at)`.  The first line for a name is
// the one a lookup meets, so later ones are skipped; a lookup gives up at a
// line that is too long, so reading stops there.  Returns true when such a
// line stopped it.
template <class Map, class Parse>
bool ReadEntryLines(const std::string& text, Map& entries, Parse parse) {
  std::string name;
  size_t value_at;
  for (const std::string& line : SplitCfgLines(text)) {
    if (line.size() > kCfgLineLimit) return true;
    if (!SplitEntryLine(line, name, value_at) || entries.count(name) != 0) continue;
    entries.emplace(name, parse(line, value_at));
  }
  return false;
}
