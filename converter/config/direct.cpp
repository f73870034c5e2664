/*
 * Converts a command to RTF through direct.cfg: TryDirectConvert looks the name up and
 * WriteTranslation sends the entry's pieces to fRtf. ParseTranslation runs while the file is first
 * read and only records a malformed entry in `end`. The warning or fatal error therefore comes
 * when that entry is used.
 */
#include "config/direct.h"

#include "config/cfg_cache.h"
#include "config/fonts.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

constexpr size_t kCommandLimit = 100;
constexpr size_t kFontNameLimit = 100;

bool AtLineEnd(const std::string& line, size_t i) { return i >= line.size() || line[i] == '\n'; }

void AppendText(DirectEntry& entry, char c) {
  // A font piece must not gain text, because WriteTranslation looks its text up as a font name.
  if (entry.pieces.empty() || entry.pieces.back().is_font) entry.pieces.push_back(DirectPiece{});
  entry.pieces.back().text += c;
}

// Reads the font name that starts at `at` (just after a star) up to its
// closing star; leaves `at` on that star.
bool TakeFontName(const std::string& line, size_t& at, DirectEntry& entry) {
  // Only a star or the line end stops the scan, so a name may contain '.' or '#'.
  const size_t begin = at;
  while (!AtLineEnd(line, at) && line[at] != '*') ++at;
  if (AtLineEnd(line, at) || at - begin > kFontNameLimit) return false;
  entry.pieces.push_back(DirectPiece{true, line.substr(begin, at - begin)});
  return true;
}

// The RTF text after the comma, up to its point: two stars give one star, a
// name between stars a font number, anything else stands as it is.
DirectEntry ParseTranslation(const std::string& line, size_t at) {
  // For `\foo,{\f*Times*}.` the pieces are the text `{\f`, the font Times and the text `}`.
  DirectEntry entry;
  for (;; ++at) {
    if (AtLineEnd(line, at) || line[at] == '#') {
      entry.end = DirectEntry::kMissingPoint;
      return entry;
    }
    const char c = line[at];
    if (c == '.') return entry;
    if (c != '*') {
      AppendText(entry, c);
    } else if (++at < line.size() && line[at] == '*') {
      AppendText(entry, '*');
    } else if (!TakeFontName(line, at, entry)) {
      entry.end = DirectEntry::kBadFontName;
      return entry;
    }
  }
}

int WriteTranslation(Conversion& q, const DirectEntry& entry) {
  for (const DirectPiece& piece : entry.pieces) {
    if (piece.is_font) {
      q.fRtf.put_number(GetFontNumber(q, piece.text));
    } else {
      q.fRtf.put(piece.text);
    }
  }
  // The pieces are already written here, so text ahead of an error still reaches fRtf.
  switch (entry.end) {
    case DirectEntry::kComplete:
      return 1;
    case DirectEntry::kMissingPoint:
      WarningText(q, StrFormat("\n%s: WARNING: error in direct command file - missing...",
                               q.progname.c_str()));
      return 0;
    case DirectEntry::kBadFontName:
      break;
  }
  FatalToBoth(q, StrFormat("\n%s: ERROR: Invalid fontname in direct command", q.progname.c_str()));
}

}  // namespace

int TryDirectConvert(Conversion& q, const std::string& name) {
  if (name.size() >= kCommandLimit) {
    warning(q, StrFormat("command %s is too long in direct.cfg.", name.c_str()));
    return 0;
  }
  DirectCommands& direct = q.cfgfiles.direct;
  const DirectEntry* entry = LookUpCfgEntry(q, direct, "direct.cfg", name, ParseTranslation);
  if (entry != nullptr) return WriteTranslation(q, *entry);
  // Entries ahead of the overlong line are still found without a warning; only a failed lookup
  // mentions it.
  if (direct.long_line) warning(q, "line too long in DIRECT.CFG - only 500 characters.");
  return 0;
}

// Checking the length first keeps an overlong name from reading the file or repeating its search
// trace. A malformed entry also counts as known.
bool DirectCommandKnown(Conversion& q, const std::string& name) {
  return name.size() < kCommandLimit &&
         LookUpCfgEntry(q, q.cfgfiles.direct, "direct.cfg", name, ParseTranslation) != nullptr;
}
