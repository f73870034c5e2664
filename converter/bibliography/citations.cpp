/*
 * Records each citation command while the document is read and writes its text later, when the
 * reference list is known. CmdCite stores a Citation in q.bib and reserves a place in the output
 * under its index; FillCitation then looks the keys up, has CitationText set them and wraps the
 * linked pieces in HYPERLINK fields. The package options are read at the first command that needs
 * them. ReportUnknownCitations compares the stored citations with the entries, so it has to run
 * after the whole list is read.
 */
#include "bibliography/citations.h"

#include <unordered_set>

#include "bibliography/citation_text.h"
#include "bibliography/reference_list.h"
#include "conversion.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/rtf_aside.h"

namespace {

// The comma added to the text closes the last key. Blanks around a key are cut and empty keys
// dropped: "a, b,," gives a and b.
std::vector<std::string> SplitKeys(const std::string& text) {
  std::vector<std::string> keys;
  std::string key;
  for (const char c : text + ",") {
    if (c == ',') {
      const size_t first = key.find_first_not_of(" \t\n");
      if (first != std::string::npos) keys.push_back(key.substr(first, key.find_last_not_of(" \t\n") - first + 1));
      key.clear();
    } else {
      key += c;
    }
  }
  return keys;
}

// Whether `line` loads `package` ("\usepackage[numbers]{natbib}"), and its
// options then.
bool PackageOptions(const std::string& line, const char* package, std::string& options) {
  const size_t brace = line.find('{');
  if (brace == std::string::npos) return false;
  // Commas on both sides make the search match whole names, so "cite" is not found in a line that
  // loads some longer name. The closing brace is dropped below for the same reason.
  const std::string names = "," + line.substr(brace + 1) + ",";
  std::string wanted = std::string(",") + package + ",";
  std::string flat;
  for (const char c : names) {
    if (c != ' ' && c != '}' && c != '\n') flat += c;
  }
  if (flat.find(wanted) == std::string::npos) return false;
  const size_t open = line.find('[');
  // A bracket after the brace is no option list, and the options are then empty.
  options = open != std::string::npos && open < brace ? line.substr(open + 1, line.find(']', open) - open - 1) : "";
  return true;
}

// Matches a whole option: "sort" is not found in "sort&compress", which is why callers ask for
// both. Blanks must be gone from `options` beforehand.
bool HasOption(const std::string& options, const char* option) {
  return ("," + options + ",").find(std::string(",") + option + ",") != std::string::npos;
}

}  // namespace

// natbib's options, from the package line or \setcitestyle.
void NoteNatbibOptions(BibliographyState& b, const std::string& options) {
  std::string flat;
  for (const char c : options) {
    if (c != ' ' && c != '\n') flat += c;
  }
  // This comes first, so that numbers or super in the same list still wins over authoryear. The
  // other options add to what is set already, and a list without them turns none off.
  if (HasOption(flat, "authoryear")) b.numbers = false;
  b.numbers = b.numbers || HasOption(flat, "numbers") || HasOption(flat, "super");
  b.super = b.super || HasOption(flat, "super");
  b.sort = b.sort || HasOption(flat, "sort") || HasOption(flat, "sort&compress");
  b.compress = b.compress || HasOption(flat, "compress") || HasOption(flat, "sort&compress");
}

void ReadCitationOptions(Conversion& q) {
  BibliographyState& b = q.bib;
  if (b.options_read) return;
  // Package lines are looked at once, at the first call; those that join q.cls.UsePackages later
  // have no effect.
  b.options_read = true;
  for (const std::string& line : q.cls.UsePackages) {
    std::string options;
    if (PackageOptions(line, "natbib", options)) NoteNatbibOptions(b, options);
    if (PackageOptions(line, "cite", options)) {
      b.sort = true;
      b.compress = true;
    }
  }
}

namespace {

// A key without an entry gives the defaults, not known and number 0, which CitationText shows as
// "?" without a link.
CitedEntry Cited(const Conversion& q, const std::string& key) {
  CitedEntry cited;
  const auto found = q.bib.by_key.find(key);
  if (found == q.bib.by_key.end()) return cited;
  const BibEntry& e = q.bib.entries[found->second];
  cited.known = true;
  cited.number = e.number;
  cited.label = e.label;
  cited.author_year = e.author_year;
  cited.author = e.author;
  cited.long_author = e.long_author;
  cited.year = e.year;
  return cited;
}

// The text of citation `key`, each piece that names an entry a link to it.
void FillCitation(Conversion& q, size_t key, std::string& out) {
  // Runs when the late text is filled in, with `key` as the index CmdCite reserved. The options
  // are those in force by then, not those at the citation.
  const BibliographyState& b = q.bib;
  if (key >= b.citations.size()) return;
  const Citation& c = b.citations[key];
  std::vector<CitedEntry> entries;
  bool author_year = !b.numbers;
  for (const std::string& k : c.keys) {
    entries.push_back(Cited(q, k));
    // A single known entry without a natbib label makes the whole citation numeric; unknown keys
    // have no say.
    if (entries.back().known && !entries.back().author_year) author_year = false;
  }
  const CitationStyle style{author_year, b.super, b.sort, b.compress};
  for (const CitePiece& piece : CitationText(c, entries, style)) {
    if (piece.link == 0) {
      out += piece.rtf;
      continue;
    }
    // The target name comes from BibBookmark, as the bookmark at the \bibitem does, so the two
    // must go on sharing it. The doubled backslash is RTF's escape for the one in the field's \l
    // switch.
    out += "{\\field{\\*\\fldinst HYPERLINK \\\\l \"" + BibBookmark(piece.link) + "\"}{\\fldrslt " + piece.rtf + "}}";
  }
}

// Keeps the order of first citation, which unsorted BibTeX styles follow.
void NoteCited(BibliographyState& b, const std::string& key) {
  if (key == "*") {
    b.cite_all = true;
    return;
  }
  // The set lets a key through the first time alone: a, b, a is kept as a, b.
  if (b.cited_once.insert(key).second) b.cited.push_back(key);
}

}  // namespace

void CmdCite(Conversion& q, int code) {
  ReadCitationOptions(q);
  Citation c;
  c.code = code & ~kCiteCapital;
  c.capital = (code & kCiteCapital) != 0;
  c.line = static_cast<int>(q.linenumber);
  c.file = q.latexname;
  if (ReadRequired(q) == '*') {
    c.starred = true;
  } else {
    // Every character read to look ahead, here and for the brackets below, goes back unless it is
    // the star, so that the readers after it find their argument whole.
    q.fTex.unget();
  }
  // [after] alone, or [before][after], as natbib and biblatex take them.
  std::string first, second;
  bool one = false, two = false;
  if (ReadRequired(q) == '[') one = true;
  q.fTex.unget();
  if (one) {
    GetOptParam(q, first, 999);
    if (ReadRequired(q) == '[') two = true;
    q.fTex.unget();
    if (two) GetOptParam(q, second, 999);
  }
  std::string keys;
  GetParam(q, keys, 4095);
  c.keys = SplitKeys(keys);
  // Keys are noted before \nocite returns: it counts for the order of citation, but stores no
  // Citation and writes nothing.
  for (const std::string& key : c.keys) NoteCited(q.bib, key);
  if (c.code == kNoCite) return;
  // With two brackets the first is the note before: [see][p. 5] gives "see" and "p. 5", while [p.
  // 5] alone is the note after.
  if (two) {
    c.before = ConvertAside(q, first);
    c.after = ConvertAside(q, second);
  } else if (one) {
    c.after = ConvertAside(q, first);
  }
  q.bib.citations.push_back(std::move(c));
  DoBeginparagraph(q);
  // A group around the text, which comes only at the end: the scanner sees
  // that the command wrote something and keeps the blank after it.
  q.fRtf.put('{');
  ReserveLateText(q, FillCitation, q.bib.citations.size() - 1);
  q.fRtf.put('}');
  q.ParDone = 0;
}

void CmdSetCiteStyle(Conversion& q, int) {
  std::string options;
  GetParam(q, options, 999);
  // The package options have to be in place first. Read later, natbib's "numbers" would undo an
  // authoryear asked for here.
  ReadCitationOptions(q);
  NoteNatbibOptions(q.bib, options);
}

void ReportUnknownCitations(Conversion& q) {
  const BibliographyState& b = q.bib;
  std::unordered_set<std::string> told;
  for (const Citation& c : b.citations) {
    for (const std::string& key : c.keys) {
      // A key is reported once, with the line and file of the first citation that names it.
      if (b.by_key.count(key) != 0 || !told.insert(key).second) continue;
      warning(q, StrFormat("citation %s at line %d of %s: no \\bibitem{%s} in the reference list, shown as ?",
                           key.c_str(), c.line, c.file.c_str(), key.c_str()),
              "citation not found", key);
    }
  }
}
