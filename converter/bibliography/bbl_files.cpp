/*
 * Finds the text of the reference list and feeds it to the converter at the point of the command.
 * Both list commands first read their arguments, refuse a second list and try the job's .bbl; only
 * \bibliography goes on to gather .bib files and cited keys and run BibTeX. They all meet in
 * ConvertBbl, which sets the list_read flag in q.bib that SecondList tests. Keys, style and
 * resources also wait in q.bib until a list command needs them. A failure ends in a warning, and
 * the document goes on without its list.
 */
#include "bibliography/bbl_files.h"

#include <unistd.h>

#include "bibliography/biblatex_bbl.h"
#include "bibliography/citations.h"
#include "bounded_read.h"
#include "config/trust.h"
#include "console_text.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/include.h"
#include "figures/graphics_files.h"
#include "external/command_runner.h"
#include "external/private_folder.h"

namespace {

// The name BibTeX is run under in the private folder.
constexpr const char* kRunName = "quillet-references";

// An absolute name stands by itself, and the folder "." adds no prefix, so "refs.bib" there
// remains "refs.bib".
std::string Joined(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return folder == "." ? name : folder + "/" + name;
}

// The job's name: the main file's without its folder and ending.
std::string JobName(const std::string& main_file) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is taken.
  // "a/paper.v2.tex" gives "paper.v2"; a dot in first place is not taken as the start of an
  // ending.
  std::string name = main_file.substr(main_file.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// On false `text` may hold part of the file, so callers must look at the result before using it.
bool ReadWhole(const std::string& path, std::string& text) {
  text.clear();
  const BoundedRead read = ReadFileBounded(
      path, kInputSizeLimit, [&text](const char* data, size_t n) { text.append(data, n); },
      [&text](size_t n) { text.reserve(n); });
  return read.status == BoundedRead::kComplete;
}

void Warn(Conversion& q, const std::string& text) { warning(q, text, "reference list not made", "bibliography"); }

// The keys cited in `text` from `from` on (the rest of the file, which the
// conversion has not read when \bibliography stands before its end).
void CitedAhead(Conversion& q, const std::string& text, size_t from) {
  BibliographyState& b = q.bib;
  for (size_t at = text.find('\\', from); at != std::string::npos; at = text.find('\\', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() && IsAsciiLetter(static_cast<unsigned char>(text[end]))) ++end;
    std::string word = text.substr(at + 1, end - at - 1);
    // Lower case lets one test find \citep, \nocite and \Textcite alike.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.find("cite") == std::string::npos) continue;
    // The optional arguments, then the keys.
    size_t p = end;
    if (p < text.size() && text[p] == '*') ++p;
    // Skips as many bracketed arguments as there are: in \citep[see][p. 3]{knuth84} both go, and p
    // stops at the brace. An unclosed bracket leaves p on "[", so the command is passed over
    // below.
    for (;;) {
      while (p < text.size() && (text[p] == ' ' || text[p] == '\n')) ++p;
      if (p >= text.size() || text[p] != '[') break;
      const size_t close = text.find(']', p);
      if (close == std::string::npos) break;
      p = close + 1;
    }
    if (p >= text.size() || text[p] != '{') continue;
    const size_t close = text.find('}', p);
    if (close == std::string::npos) continue;
    std::string key;
    // The comma added at the end closes the last key, so "a, b" yields both a and b without a
    // special case after the loop.
    for (const char c : text.substr(p + 1, close - p - 1) + ",") {
      if (c == ',') {
        const size_t first = key.find_first_not_of(" \t\n");
        if (first != std::string::npos) {
          const std::string k = key.substr(first, key.find_last_not_of(" \t\n") - first + 1);
          // \nocite{*} asks for every entry; it becomes a flag and not a key, and RunBibtex writes
          // it as its own \citation line.
          if (k == "*") {
            b.cite_all = true;
          } else if (b.cited_once.insert(k).second) {
            // The set cited_once keeps duplicates out, while this vector keeps the order of first
            // citation, which is the order of the .aux lines.
            b.cited.push_back(k);
          }
        }
        key.clear();
      } else {
        key += c;
      }
    }
  }
}

// The .bib files of \bibliography's names that lie in the document's folder.
std::vector<std::string> BibFiles(Conversion& q, const std::string& names, const std::string& folder) {
  std::vector<std::string> files;
  std::string name;
  // As with the keys, an added comma ends the last name. Blanks and newlines are dropped, so a
  // list broken over lines reads the same.
  for (const char c : names + ",") {
    if (c != ',') {
      if (c != ' ' && c != '\n') name += c;
      continue;
    }
    if (name.empty()) continue;
    // The length test means that a bare ".bib" is not taken for a name with an ending.
    const bool ending = name.size() > 4 && name.compare(name.size() - 4, 4, ".bib") == 0;
    const std::string path = Joined(folder, ending ? name : name + ".bib");
    std::string real;
    if (!IsRegularFile(path)) {
      Warn(q, StrFormat("\\bibliography at line %d: %s not found", static_cast<int>(q.linenumber), path.c_str()));
    } else if (!InsideFolder(folder, path, real)) {
      Warn(q, StrFormat("\\bibliography at line %d: %s lies outside the document's folder, not read",
                        static_cast<int>(q.linenumber), path.c_str()));
    } else {
      // The path that InsideFolder filled in is passed on, not the one the document spelled.
      files.push_back(real);
    }
    name.clear();
  }
  return files;
}

// The .aux is created exclusively, so one left behind would stop a later run in the same folder.
// Unlinking a file that BibTeX never wrote fails harmlessly.
void RemoveRunFiles(Conversion& q) {
  if (q.external.KeepFiles) return;
  for (const char* ending : {".aux", ".bbl", ".blg"}) {
    unlink((q.external.RunDir + "/" + kRunName + ending).c_str());
  }
}

// Runs BibTeX on the .bib files; true with its .bbl in `bbl`, or false with
// the reason in `problem`.
bool RunBibtex(Conversion& q, const std::vector<std::string>& files, const std::string& folder, std::string& bbl,
               std::string& problem) {
  const std::string& command = q.config.BibtexCommand;
  // A value of blanks counts as no command, and is caught before a folder or file is made.
  if (command.find_first_not_of(" \t") == std::string::npos) {
    problem = "config.cfg names no bibtex command";
    return false;
  }
  problem = TrustedConfigProblem(q);
  if (!problem.empty()) return false;
  if (!MakePrivateFolder(q, problem)) return false;
  const BibliographyState& b = q.bib;
  // For one key and no style the text is \relax, \citation{knuth84}, \bibstyle{plain} and \bibdata
  // with the .bib paths, each on its own line.
  std::string aux = "\\relax\n";
  for (const std::string& key : b.cited) aux += "\\citation{" + key + "}\n";
  if (b.cite_all) aux += "\\citation{*}\n";
  aux += "\\bibstyle{" + (b.style.empty() ? std::string("plain") : b.style) + "}\n\\bibdata{";
  for (size_t i = 0; i < files.size(); ++i) {
    // BibTeX adds .bib to each \bibdata name itself, so the last four characters are cut off.
    aux += (i > 0 ? "," : "") + files[i].substr(0, files[i].size() - 4);
  }
  aux += "}\n";
  const std::string aux_path = q.external.RunDir + "/" + kRunName + ".aux";
  // The "x" makes fopen fail if the name exists already, so nothing found there is written over.
  FILE* f = std::fopen(aux_path.c_str(), "wx");
  if (f == nullptr || std::fwrite(aux.data(), 1, aux.size(), f) != aux.size()) {
    if (f != nullptr) std::fclose(f);
    problem = "the .aux file for BibTeX cannot be written";
    return false;
  }
  std::fclose(f);
  // A style beside the document is found there, then in TeX's own folders;
  // BibTeX writes its list beside the .aux, in the private folder, which
  // TEXMFOUTPUT allows it.
  char real[4096];
  // If realpath fails the folder is used as it was given.
  const std::string bst_folder = realpath(folder.c_str(), real) != nullptr ? real : folder;
  const std::string job = q.external.RunDir + "/" + kRunName;
  ExternalCommand run;
  // The command goes in as configured, so it can carry arguments of its own; only the job path is
  // quoted. It has no ending, since BibTeX forms .aux, .bbl and .blg from it.
  run.line = command + " " + ShellQuote(job);
  run.time_limit = q.config.TimeLimit;
  // The empty entry after the last colon of BSTINPUTS stands for the default search path; without
  // it the standard styles would not be found.
  run.environment = {"BSTINPUTS=" + bst_folder + ":", "TEXMFOUTPUT=" + q.external.RunDir};
  const CommandOutcome outcome = RunExternalCommand(q, run);
  const int status = outcome.status;
  // Must come before RemoveRunFiles, which deletes the .bbl unless files are kept.
  const bool made = ReadWhole(job + ".bbl", bbl);
  RemoveRunFiles(q);
  // BibTeX ends with 1 after warnings and 2 after errors, and writes its
  // list all the same.
  if (outcome.timed_out) {
    problem = StrFormat("BibTeX took longer than %d second%s", run.time_limit, run.time_limit == 1 ? "" : "s");
  } else if (status == 126 || status == 127) {
    // The shell gives 126 for a command it cannot execute and 127 for one it cannot find.
    problem = StrFormat("BibTeX (%s) could not be run", command.c_str());
  } else if (status > 2 || !made || bbl.empty()) {
    problem = StrFormat("BibTeX ended with status %d and wrote no reference list", status);
  }
  return problem.empty();
}

// The reference list of a .bbl text (BibTeX's or biber's), converted where
// the command stands.
void ConvertBbl(Conversion& q, std::string text, const std::string& shown) {
  // Set before the conversion, so that a list command met in the list's own text is already
  // refused.
  q.bib.list_read = true;
  if (IsBiblatexBbl(text)) {
    // biblatex's default style is numeric, which the list is set in.
    ReadCitationOptions(q);
    // Comes after ReadCitationOptions, so numbers hold whatever the options said.
    q.bib.numbers = true;
    text = BiblatexAsThebibliography(text);
  }
  ConvertFileText(q, std::move(text), shown);
}

// Reads the job's .bbl beside the document, if it is there.
bool ReadJobBbl(Conversion& q) {
  // False sends the caller to its next resort: BibTeX for \bibliography, a warning for
  // \printbibliography. Input without a path has no job name and gives false.
  const std::string folder = DocumentFolder(q.TexPath);
  const std::string path = Joined(folder, JobName(q.TexPath) + ".bbl");
  std::string text;
  if (q.TexPath.empty() || !IsRegularFile(path) || !ReadWhole(path, text)) return false;
  ConvertBbl(q, std::move(text), EscapeControlBytes(path));
  return true;
}

bool SecondList(Conversion& q, const char* command) {
  // The flag is set only when a list is converted, so a command that found none does not block a
  // later one.
  if (!q.bib.list_read) return false;
  Warn(q, StrFormat("%s at line %d: the reference list was read already, not again", command,
                    static_cast<int>(q.linenumber)));
  return true;
}

}  // namespace

void CmdBibliography(Conversion& q, int) {
  std::string names;
  // Read before any return, so that the argument is not left in the input to be set as text.
  GetParam(q, names, 4095);
  if (SecondList(q, "\\bibliography") || ReadJobBbl(q)) return;
  const int line = static_cast<int>(q.linenumber);
  const std::string job = q.TexPath.empty() ? std::string("stdin") : JobName(q.TexPath);
  const std::string folder = DocumentFolder(q.TexPath);
  const std::vector<std::string> files = BibFiles(q, names, folder);
  if (files.empty()) {
    Warn(q, StrFormat("\\bibliography at line %d: no %s.bbl and no .bib file beside the document, the reference "
                      "list is left out", line, job.c_str()));
    return;
  }
  // Needed only for a BibTeX run, so the scan waits until a .bbl has been ruled out and a .bib
  // file found.
  CitedAhead(q, q.fTex.text(), q.fTex.position());
  std::string bbl, problem;
  if (!RunBibtex(q, files, folder, bbl, problem)) {
    Warn(q, StrFormat("\\bibliography at line %d: no %s.bbl, and %s: the reference list is left out", line,
                      job.c_str(), problem.c_str()));
    return;
  }
  ConvertBbl(q, std::move(bbl), "BibTeX's reference list");
}

// Only stores the name. RunBibtex looks at it when \bibliography is reached, so the style has to
// be given before that.
void CmdBibliographyStyle(Conversion& q, int) { GetParam(q, q.bib.style, 499); }

void CmdAddBibResource(Conversion& q, int) {
  std::string options, file;
  GetOptParam(q, options, 999);
  GetParam(q, file, 999);
  q.bib.resources.push_back(file);
}

void CmdPrintBibliography(Conversion& q, int) {
  std::string options;
  GetOptParam(q, options, 999);
  // No program is run here: without the .bbl there is only the warning, which names the first
  // resource as the place to start from.
  if (SecondList(q, "\\printbibliography") || ReadJobBbl(q)) return;
  Warn(q, StrFormat("\\printbibliography at line %d: no %s.bbl beside the document (biber writes it from %s), "
                    "the reference list is left out",
                    static_cast<int>(q.linenumber), q.TexPath.empty() ? "stdin" : JobName(q.TexPath).c_str(),
                    q.bib.resources.empty() ? "the .bib files" : q.bib.resources.front().c_str()));
}
