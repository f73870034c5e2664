/*
 * Turns the .bbl that biber writes, which holds data and not typeset text, into a thebibliography
 * environment that the converter can read like BibTeX's. ReadEntries cuts the text into entries,
 * and ReadPart sorts each one's macros into fields, lists and names, with Group taking the braced
 * arguments. EntryText and Label then build the \bibitem from that data, passing values through
 * Plain to replace biblatex's macros. The readers share a position passed by reference, so
 * arguments must be taken in the order in which they stand.
 */
#include "bibliography/biblatex_bbl.h"

#include <cctype>
#include <map>
#include <vector>

namespace {

// One name of a name list.
struct Name {
  std::string given;
  std::string family;
  std::string prefix;
  std::string suffix;
};

// Values are kept as raw TeX and pass through Plain only when used. A repeated \field or \verb
// replaces the earlier value, while a repeated \list or \name adds to it.
struct Entry {
  std::string key;
  std::string type;
  std::map<std::string, std::string> fields;             // \field and \verb
  std::map<std::string, std::vector<std::string>> lists; // \list
  std::map<std::string, std::vector<Name>> names;        // \name
};

// The braced group that starts at `at` (at its "{"): its text, and `at`
// moved past it; empty and `at` unmoved when there is none.
std::string Group(const std::string& text, size_t& at) {
  size_t i = at;
  // Biber ends many lines with "%", so a comment up to its newline counts as blank space before
  // the brace.
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '%')) {
    if (text[i] == '%') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else {
      ++i;
    }
  }
  if (i >= text.size() || text[i] != '{') return "";
  int depth = 0;
  for (size_t j = i; j < text.size(); ++j) {
    // The character after a backslash is skipped, so "\{" and "\}" do not change the depth.
    if (text[j] == '\\') {
      ++j;
      continue;
    }
    if (text[j] == '{') ++depth;
    if (text[j] == '}' && --depth == 0) {
      // The outer braces are dropped and inner ones kept: "{a{b}c}" gives "a{b}c", with `at` just
      // past the last brace.
      at = j + 1;
      return text.substr(i + 1, j - i - 1);
    }
  }
  return "";
}

// The top-level groups of `text`, in order.
std::vector<std::string> Groups(const std::string& text) {
  std::vector<std::string> groups;
  size_t at = 0;
  for (;;) {
    const size_t before = at;
    std::string g = Group(text, at);
    // A group may be empty, so the moved position and not the returned text tells whether one was
    // found.
    if (at == before) {
      const size_t next = text.find('{', at);
      if (next == std::string::npos) return groups;
      at = next;
      continue;
    }
    groups.push_back(std::move(g));
  }
}

std::string Trimmed(const std::string& text) {
  // The percent sign is trimmed along with blanks, as it is left over from line ends inside a
  // group.
  const size_t first = text.find_first_not_of(" \t\n%");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\n%");
  return text.substr(first, last - first + 1);
}

// key={value} in biber's newer name form.
std::string NamePart(const std::string& name, const char* part) {
  const std::string wanted = std::string(part) + "={";
  for (size_t at = name.find(wanted); at != std::string::npos; at = name.find(wanted, at + 1)) {
    // A letter or digit before the match means that it is the tail of a longer key, so the search
    // goes on.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(name[at - 1])) != 0)) continue;
    // Points at the "{" that ends `wanted`, where Group has to start.
    size_t brace = at + wanted.size() - 1;
    return Group(name, brace);
  }
  return "";
}

Name ReadName(const std::string& group) {
  Name n;
  // {{hash=...}{family={Knuth},given={Donald E.},...}} or, from older
  // biber, {{hash=...}{Knuth}{K.}{Donald E.}{D. E.}{prefix}{p.}{suffix}{s.}}.
  const std::vector<std::string> parts = Groups(group);
  if (group.find("family={") != std::string::npos) {
    n.family = NamePart(group, "family");
    n.given = NamePart(group, "given");
    n.prefix = NamePart(group, "prefix");
    n.suffix = NamePart(group, "suffix");
    return n;
  }
  std::vector<std::string> fields;
  for (const std::string& part : parts) {
    // Only leading parts are dropped. Once a field is kept, a later part with "=" stays, since the
    // places below count by position.
    if (part.find('=') != std::string::npos && fields.empty()) continue;  // the hash
    fields.push_back(part);
  }
  // Full forms stand at the even places and their initials at the odd ones, so {Knuth}{K.}{Donald
  // E.}{D. E.} gives the family from 0 and the given name from 2. A short list leaves the rest
  // empty.
  if (fields.size() > 0) n.family = fields[0];
  if (fields.size() > 2) n.given = fields[2];
  if (fields.size() > 4) n.prefix = fields[4];
  if (fields.size() > 6) n.suffix = fields[6];
  return n;
}

// Reads one macro at `at`, which must be on a backslash. Each path moves `at` forward, if only by
// one for an unknown macro, and the loop in ReadEntries relies on that to end.
void ReadPart(Entry& e, const std::string& body, size_t& at) {
  auto word = [&body, &at](const char* w) {
    const size_t n = std::char_traits<char>::length(w);
    if (body.compare(at, n, w) != 0) return false;
    at += n;
    return true;
  };
  if (word("\\field")) {
    // The name is read in a statement of its own, so that it is surely taken before the value.
    const std::string name = Group(body, at);
    e.fields[name] = Group(body, at);
  } else if (word("\\range")) {
    Group(body, at);  // the number of pages of a range, which is shown as written
    Group(body, at);
  } else if (word("\\list")) {
    const std::string name = Group(body, at);
    Group(body, at);  // the count
    for (const std::string& item : Groups(Group(body, at))) e.lists[name].push_back(Trimmed(item));
  } else if (word("\\name")) {
    const std::string name = Group(body, at);
    Group(body, at);  // the count
    Group(body, at);  // the options
    for (const std::string& person : Groups(Group(body, at))) e.names[name].push_back(ReadName(person));
  } else if (word("\\verb")) {
    const std::string name = Group(body, at);
    const size_t end = body.find("\\endverb", at);
    // Without the closing macro the value has no known end, so the field is left out.
    if (end == std::string::npos) return;
    std::string value = Trimmed(body.substr(at, end - at));
    // The value has its own \verb in front: from "\verb{doi}" followed by "\verb 10.1000/x" and
    // "\endverb", the field doi becomes "10.1000/x".
    if (value.compare(0, 5, "\\verb") == 0) value = Trimmed(value.substr(5));
    e.fields[name] = value;
    // Eight is the length of "\endverb".
    at = end + 8;
  } else {
    ++at;
  }
}

std::vector<Entry> ReadEntries(const std::string& whole) {
  // Each sorting list repeats the entries: the first one counts.
  const std::string bbl = whole.substr(0, whole.find("\\enddatalist"));
  std::vector<Entry> entries;
  for (size_t at = bbl.find("\\entry{"); at != std::string::npos; at = bbl.find("\\entry{", at)) {
    // Six is the length of "\entry", so `at` lands on the brace of the key.
    at += 6;
    Entry e;
    e.key = Group(bbl, at);
    e.type = Group(bbl, at);
    Group(bbl, at);  // options
    const size_t end = bbl.find("\\endentry", at);
    // An entry without \endentry takes the rest of the text and is the last one read.
    const std::string body = bbl.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (size_t i = 0; i < body.size();) {
      if (body[i] == '\\') {
        ReadPart(e, body, i);
      } else {
        ++i;
      }
    }
    entries.push_back(std::move(e));
    if (end == std::string::npos) break;
    at = end;
  }
  return entries;
}

// biblatex's name and range macros as the text they make.
std::string Plain(std::string text) {
  static const std::pair<const char*, const char*> kMacros[] = {
      {"\\bibinitperiod", "."},    {"\\bibinitdelim", " "},    {"\\bibinithyphendelim", ".-"},
      {"\\bibnamedelima", " "},   {"\\bibnamedelimb", " "},  {"\\bibnamedelimc", " "},
      {"\\bibnamedelimd", " "},   {"\\bibnamedelimi", " "},  {"\\bpspace", " "},
      {"\\bibrangedash", "--"},    {"\\bibdatedash", "--"}};
  for (const auto& [macro, replacement] : kMacros) {
    const std::string m(macro);
    for (size_t at = text.find(m); at != std::string::npos; at = text.find(m, at)) {
      size_t end = at + m.size();
      // One blank after a macro goes with it, as TeX drops it: "Donald\bibnamedelima
      // E\bibinitperiod" becomes "Donald E." with a single space.
      if (end < text.size() && text[end] == ' ') ++end;
      text.replace(at, end - at, replacement);
      // Going on after the replacement keeps it from being searched again.
      at += std::char_traits<char>::length(replacement);
    }
  }
  return text;
}

// Gives "Donald E. Knuth", with a prefix before the family name and a suffix after a comma.
// Missing parts leave no stray blanks.
std::string NameText(const Name& n) {
  std::string text = n.given;
  if (!n.prefix.empty()) text += (text.empty() ? "" : " ") + n.prefix;
  if (!n.family.empty()) text += (text.empty() ? "" : " ") + n.family;
  if (!n.suffix.empty()) text += ", " + n.suffix;
  return Plain(text);
}

std::string NameList(const std::vector<Name>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Two names are joined as "A and B", three as "A, B, and C".
    if (i > 0) text += names.size() == 2 ? " and " : (i + 1 == names.size() ? ", and " : ", ");
    text += NameText(names[i]);
  }
  return text;
}

// A missing field and an empty one both give "", which EntryText takes as a reason to leave the
// part out.
std::string Field(const Entry& e, const char* name) {
  const auto found = e.fields.find(name);
  return found == e.fields.end() ? "" : Plain(found->second);
}

std::string ListText(const Entry& e, const char* name) {
  const auto found = e.lists.find(name);
  if (found == e.lists.end()) return "";
  std::string text;
  for (const std::string& item : found->second) text += (text.empty() ? "" : " and ") + Plain(item);
  return text;
}

std::string Year(const Entry& e) {
  std::string year = Field(e, "year");
  // A date begins with its year, so "2019-05-01" gives "2019"; a shorter value is taken whole.
  if (year.empty()) year = Field(e, "date").substr(0, 4);
  return year;
}

// "a, b, c" of the parts that are there.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

bool TypeIn(const std::string& type, std::initializer_list<const char*> types) {
  for (const char* t : types) {
    if (type == t) return true;
  }
  return false;
}

std::string EntryText(const Entry& e) {
  std::string authors;
  // Editors stand in only when the entry has no author, and are marked as such, in the plural for
  // more than one.
  if (e.names.count("author") != 0) {
    authors = NameList(e.names.at("author"));
  } else if (e.names.count("editor") != 0) {
    authors = NameList(e.names.at("editor")) + (e.names.at("editor").size() > 1 ? ", editors" : ", editor");
  }
  const std::string title = Field(e, "title");
  // For these types the title is itself the name of a publication and is emphasized; otherwise it
  // stays upright.
  const bool book = TypeIn(e.type, {"book", "mvbook", "collection", "proceedings", "manual", "thesis", "phdthesis",
                                    "mastersthesis", "report", "techreport"});
  std::string details;
  const std::string pages = Field(e, "pages");
  if (e.type == "article") {
    std::string where = Field(e, "journaltitle");
    if (where.empty()) where = Field(e, "journal");
    std::string volume = Field(e, "volume");
    // Volume 12, number 3 and pages 45--67 make "12(3):45--67". With pages alone there is no
    // colon.
    if (!Field(e, "number").empty()) volume += "(" + Field(e, "number") + ")";
    if (!pages.empty()) volume += (volume.empty() ? "" : ":") + pages;
    details = Joined({where.empty() ? "" : "\\emph{" + where + "}", volume, Year(e)}, ", ");
  } else if (TypeIn(e.type, {"inproceedings", "incollection", "inbook", "conference"})) {
    const std::string in = Field(e, "booktitle");
    details = Joined({in.empty() ? "" : "In \\emph{" + in + "}", pages.empty() ? "" : "pages " + pages,
                      ListText(e, "publisher"), Year(e)},
                     ", ");
  } else {
    details = Joined({Field(e, "type"), ListText(e, "institution"), ListText(e, "organization"),
                      ListText(e, "publisher"), ListText(e, "location"), Field(e, "howpublished"), Year(e)},
                     ", ");
  }
  // Each part is added only if present and brings its own full stop and \newblock, so an entry
  // with nothing but a title still reads properly.
  std::string text;
  if (!authors.empty()) text += authors + ".\n\\newblock ";
  if (!title.empty()) text += (book ? "\\emph{" + title + "}" : title) + ".\n\\newblock ";
  if (!details.empty()) text += details + ".";
  const std::string note = Field(e, "note");
  if (!note.empty()) text += "\n\\newblock " + note + ".";
  const std::string url = Field(e, "url");
  if (!url.empty()) text += "\n\\newblock \\url{" + url + "}";
  const std::string doi = Field(e, "doi");
  if (!doi.empty()) text += "\n\\newblock \\doi{" + doi + "}";
  return text;
}

}  // namespace

bool IsBiblatexBbl(const std::string& bbl) {
  // Both marks are required; a text without either one is converted by ConvertBbl as it stands.
  return bbl.find("\\refsection") != std::string::npos && bbl.find("\\entry{") != std::string::npos;
}

// natbib's label of an entry, Family(Year), "Doe and Roe" or "Doe et al."
// for more: \textcite names the authors before the number.
std::string Label(const Entry& e) {
  const char* role = e.names.count("author") != 0 ? "author" : "editor";
  const auto found = e.names.find(role);
  // With no names the label is empty, and the \bibitem gets no optional argument.
  if (found == e.names.end() || found->second.empty()) return "";
  const std::vector<Name>& names = found->second;
  std::string authors = Plain(names[0].family);
  if (names.size() == 2) authors += " and " + Plain(names[1].family);
  if (names.size() > 2) authors += " et~al.";
  // Two authors give "[{Doe and Roe}(2019)]". The braces keep a bracket in a name from ending the
  // optional argument early.
  return "[{" + authors + "}(" + Year(e) + ")]";
}

std::string BiblatexAsThebibliography(const std::string& bbl) {
  const std::vector<Entry> entries = ReadEntries(bbl);
  // The environment's argument is a sample of the widest label. The number of entries serves, as
  // no label number has more digits.
  std::string list = "\\begin{thebibliography}{" + std::to_string(entries.size()) + "}\n";
  // Entries keep the order in which biber sorted them.
  for (const Entry& e : entries) list += "\n\\bibitem" + Label(e) + "{" + e.key + "}\n" + EntryText(e) + "\n";
  return list + "\n\\end{thebibliography}\n";
}
