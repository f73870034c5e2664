#include "config/fonts.h"

#include "config/cfg_lines.h"
#include "config/search.h"
#include "conversion.h"
#include "math/native_formulas.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

constexpr size_t kFontNameLimit = 79;

// A fatal error in fonts.cfg: the message goes to standard error and to
// standard output, and the run ends.
[[noreturn]] void FontFileError(Conversion& q, const std::string& text) { AbortToBoth(q, "\n" + text); }

bool IsLineEnd(const std::string& line, size_t i) { return i >= line.size() || line[i] == '\n'; }

// Takes the characters from `from` up to `stop` into `name`; false when the
// line ends first or more than 79 characters come before it.  `from` is left
// just after the stop character.
bool TakeField(const std::string& line, size_t& from, char stop, std::string& name) {
  const size_t begin = from;
  for (size_t i = from; !IsLineEnd(line, i); ++i) {
    if (line[i] == stop) {
      name = line.substr(begin, i - begin);
      from = i + 1;
      return true;
    }
    if (i - begin >= kFontNameLimit) return false;
  }
  return false;
}

// Comment lines start with '#'; an empty line or one starting with a control
// character (a tab, say) holds no font either.
bool IsSkipped(const std::string& line) {
  return line.empty() || line[0] == '#' || static_cast<unsigned char>(line[0]) < 32;
}

void ReadFontLine(Conversion& q, const std::string& line) {
  FontList& list = q.cfgfiles.fonts;
  if (line.size() > kCfgLineLimit) {
    FontFileError(q, q.progname + ": ERROR:line too long in FONTS.CFG - only 500 characters");
  }
  if (IsSkipped(line)) return;
  FontListEntry& font = list.fonts.back();
  size_t at = 0;
  if (!TakeField(line, at, ',', font.texName)) {
    FontFileError(q, StrFormat("%s: ERROR: error in file FONTS.CFG - missing comma at font %d",
                               q.progname.c_str(), list.fontcount + 1));
  }
  if (!TakeField(line, at, '.', font.rtfName)) {
    FontFileError(q, StrFormat("%s: ERROR: error in file FONTS.CFG - missing '.' at font %d",
                               q.progname.c_str(), list.fontcount + 1));
  }
  ++list.fontcount;
  q.fRtf.put_pieces("{\\f", list.fontcount - 1, "\\fnil ", font.rtfName.c_str(), ";}");
  list.fonts.emplace_back();
}

int FindFont(const Conversion& q, std::string_view Fname, std::string FontListEntry::*field) {
  const std::vector<FontListEntry>& fonts = q.cfgfiles.fonts.fonts;
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i].*field == Fname) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

int WriteFontHeader(Conversion& q) {
  q.fRtf.put("\n{\\fonttbl");
  // A new table replaces the list of an earlier one, and its fonts are
  // numbered from 0 again, so that every number written for a font is the
  // position that the lookups below give for it.
  q.cfgfiles.fonts.fonts.assign(1, FontListEntry{});
  q.cfgfiles.fonts.fontcount = 0;
  q.cfgfiles.fonts.last_tex_number = -1;
  const std::string text = open_cfg(q, "fonts.cfg");
  for (const std::string& line : SplitCfgLines(text)) ReadFontLine(q, line);
  q.formulas->font_table_end(q, q.cfgfiles.fonts.fontcount);
  q.fRtf.put('}');
  q.formulas->after_font_table(q);
  return 1;
}

int GetTexFontNumber(Conversion& q, std::string_view Fname) {
  FontList& list = q.cfgfiles.fonts;
  if (list.last_tex_number < 0 || list.last_tex_name != Fname) {
    list.last_tex_number = FindFont(q, Fname, &FontListEntry::texName);
    list.last_tex_name.assign(Fname.data(), Fname.size());
  }
  return list.last_tex_number;
}

int GetFontNumber(Conversion& q, std::string_view Fname) {
  return FindFont(q, Fname, &FontListEntry::rtfName);
}

void RemoveFontlist(Conversion& q) {
  q.cfgfiles.fonts.fonts.clear();
  q.cfgfiles.fonts.last_tex_number = -1;
}
