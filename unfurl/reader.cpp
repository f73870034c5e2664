#include "reader.h"

#include <algorithm>
#include <iterator>

#include "messages.h"
#include "output_line.h"
#include "state.h"

namespace {

constexpr size_t kPileSize = 6000;
// Files that include each other without end stop here.
constexpr int kMaxIncludeDepth = 100;
constexpr size_t kSourceNameWidth = 80;
constexpr size_t kIncludedNameWidth = 40;
constexpr size_t kRulerWidth = 48;

const char kEmptyLineMarker[] = "\\THISisanEMPTYline";
const char kEndVerbatim[] = "\\end{verbatim}";
constexpr size_t kEndVerbatimLength = sizeof kEndVerbatim - 1;

// The first position of `word`, which ends with a blank, in the line taken
// as followed by blanks: "\input" at the very end of a line counts.
size_t FindBeforeBlank(const std::string& line, std::string_view word) {
  const size_t at = line.find(word);
  if (at != std::string::npos) return at;
  const std::string_view stem = word.substr(0, word.size() - 1);
  if (line.size() >= stem.size() &&
      line.compare(line.size() - stem.size(), stem.size(), stem) == 0) {
    return line.size() - stem.size();
  }
  return std::string::npos;
}

std::string_view Trimmed(const std::string& s) {
  return std::string_view(s).substr(0, trimlen(s));
}

// Reads the next line of the current file into `ligne`; false at its end.
bool ReadLine(Unfurl& u) {
  Reader& r = u.reader;
  SourceFile& f = r.files.back();
  switch (f.input.ReadLine(r.ligne)) {
    case InputFile::Read::kLine:
      ++r.lines_read;
      return true;
    case InputFile::Read::kEnd:
      return false;
    case InputFile::Read::kError:
      break;
  }
  Say(u.con, {Text("erreur lecture:"), Number(f.input.error()), Reason(f.input.error())});
  Say(u.con, {Text("unite:"), Number(r.file)});
  Fail(u.con, {Text("nom du fichier :"), Field(f.name, f.name_width)});
}

// The end of the current file.  Returns true when reading goes on in the
// including file, after the line that held the \input.
bool LeaveFile(Unfurl& u) {
  Reader& r = u.reader;
  if (r.file <= r.unite0) {
    r.ended = true;
    return false;
  }
  r.files.pop_back();
  r.file -= 1;
  return true;
}

// \input and \begin{verbatim} must be the first text on their line.  The
// test looks at the raw line, comments included.
void CheckFirstOnLine(Unfurl& u, size_t at, const char* message) {
  const std::string& line = u.reader.ligne;
  if (at == std::string::npos || at == 0) return;
  if (line.find_first_not_of(' ') < at) Fail(u.con, {Text(Trimmed(line)), Text(message)});
}

// Opens the file named after the "\input " at `at`; whatever follows the
// name on the line is dropped.
void OpenIncludedFile(Unfurl& u, size_t at) {
  Reader& r = u.reader;
  r.file += 1;
  std::fill(r.ligne.begin() + at, r.ligne.begin() + std::min(at + 7, r.ligne.size()), ' ');
  const size_t first = r.ligne.find_first_not_of(' ');
  if (first == std::string::npos) Fail(u.con, {Text("\\input without file name.")});
  const size_t end = std::min(r.ligne.find(' ', first), r.ligne.size());
  const std::string written = r.ligne.substr(first, end - first);
  std::string name = written;
  if (name.find('.') == std::string::npos) name += ".tex";
  if (r.file - r.unite0 > kMaxIncludeDepth) {
    Fail(u.con, {Text("\\input nested more than"), Number(kMaxIncludeDepth), Text(" deep: "),
                 Text(written)});
  }
  // The files being read at once stay within the size limit together, so
  // that files including each other cannot multiply it.
  size_t held = 0;
  for (const SourceFile& open : r.files) held += open.input.size();
  InputFile input;
  // An included file must be a regular file: a FIFO would wait for a
  // writer, a device could read without end.
  const int status =
      input.Open(name, kInputSizeLimit - std::min(held, kInputSizeLimit), FileKinds::kRegularOnly);
  if (status == InputFile::kTooLarge) FailTooLarge(u.con, written, kIncludedNameWidth);
  if (status == InputFile::kNotRegular) {
    Say(u.con, {Text("not a regular file")});
    Fail(u.con, {Text("file:"), Field(written, kIncludedNameWidth)});
  }
  if (status != 0) {
    Say(u.con, {Text("file opening error")});
    Say(u.con, {Text("iostat="), Number(status), Reason(status)});
    Fail(u.con, {Text("file:"), Text(written)});
  }
  // The result replaces its file when the run ends, and that would lose this
  // one: nothing of the result is kept.
  if (u.result.Is(input)) {
    u.result.Discard();
    Fail(u.con, {Text("result file is the included file:"), Field(written, kIncludedNameWidth)});
  }
  r.files.push_back(SourceFile{name, kIncludedNameWidth, std::move(input)});
}

// Writes the lines of a verbatim block as they stand, from the current line
// on.  Returns true when "\end{verbatim}" was found: the line then keeps,
// blanked up to there, the text that follows it.  False at the end of the
// file.
bool CopyVerbatim(Unfurl& u) {
  Reader& r = u.reader;
  for (;;) {
    const size_t k = r.ligne.find(kEndVerbatim);
    StartLine(u);
    if (k != std::string::npos) {
      const size_t end = k + kEndVerbatimLength;
      SetLine(u, std::string_view(r.ligne).substr(0, end));
      put_line(u);
      std::fill_n(r.ligne.begin(), end, ' ');
      return true;
    }
    SetLine(u, r.ligne);
    put_line(u);
    if (!ReadLine(u)) return false;
  }
}

// Pushes the current line followed by one blank, which marks its end.
void PushLine(Unfurl& u) {
  Reader& r = u.reader;
  const size_t n = trimlen(r.ligne);
  if (r.pile.size() + n + 1 > kPileSize) Fail(u.con, {Text("debordement de la pile !")});
  r.pile += ' ';
  r.pile.append(std::make_reverse_iterator(r.ligne.begin() + n), r.ligne.rend());
}

// Refills the empty stack with the next line that holds input.  False at
// the end of the source file.
bool Refill(Unfurl& u) {
  Reader& r = u.reader;
  for (;;) {
    // \endinput anywhere on a line ends the file, that line included.
    if (!ReadLine(u) || FindBeforeBlank(r.ligne, "\\endinput ") != std::string::npos) {
      if (!LeaveFile(u)) return false;
      continue;
    }
    const size_t input = FindBeforeBlank(r.ligne, "\\input ");
    const size_t verbatim = r.ligne.find("\\begin{verbatim}");
    CheckFirstOnLine(u, input, " \\input not first non blank in line");
    CheckFirstOnLine(u, verbatim, " \\begin{verbatim} not first non blank in line");
    if (trimlen(r.ligne) == 0) {
      r.ligne = kEmptyLineMarker;
      break;
    }
    if (verbatim != std::string::npos) {
      if (CopyVerbatim(u)) break;
      if (!LeaveFile(u)) return false;
      continue;
    }
    if (input == std::string::npos) break;
    OpenIncludedFile(u, input);
  }
  PushLine(u);
  return true;
}

}  // namespace

void StartReading(Unfurl& u, std::string name, InputFile input) {
  Reader& r = u.reader;
  r.files.clear();
  r.files.push_back(SourceFile{std::move(name), kSourceNameWidth, std::move(input)});
  r.file = 10;
  r.ended = false;
}

Char proch_caract(Unfurl& u) {
  Reader& r = u.reader;
  if (r.premier == 1) {
    r.unite0 = r.file;
    r.premier = 0;
  }
  // Text pushed back after the end (a call's expansion) is still read.
  if (r.pile.empty() && (r.ended || !Refill(u))) return Char{'\0', kEndOfInput};
  const char c = r.pile.back();
  r.pile.pop_back();
  return Char{c, cat(c)};
}

void TakePlainRun(Unfurl& u, std::string& run) {
  std::string& pile = u.reader.pile;
  size_t from = pile.size();
  while (from > 0 && IsPlain(cat(pile[from - 1]))) --from;
  run.append(pile.rbegin(), pile.rbegin() + static_cast<std::ptrdiff_t>(pile.size() - from));
  pile.resize(from);
}

void insert(Unfurl& u, std::string_view text) {
  Reader& r = u.reader;
  if (r.pile.size() + text.size() > kPileSize) {
    Fail(u.con, {Text("debordement de la pile (insert) !")});
  }
  r.pile.append(text.rbegin(), text.rend());
}

void print_ligne(Unfurl& u) {
  Say(u.con, {Text(std::string(kRulerWidth, 'v'))});
  Say(u.con, {Text(Trimmed(u.reader.ligne))});
  Say(u.con, {Text(std::string(kRulerWidth, '^'))});
}

bool test_pct(Unfurl& u, const Char& ch) {
  if (ch.category != kComment) return false;
  u.reader.pile.clear();
  return true;
}

int get_keyword(Unfurl& u, std::string& name) {
  name = "\\";
  Char ch = proch_caract(u);
  if (ch.category != kLetter) {
    if (!ch.end()) name += ch.c;  // a one-character command; blanks after it stay
    return 0;
  }
  while (ch.category == kLetter) {
    if (name.size() >= kNameLength) {
      Fail(u.con, {Text("mot cle trop long: "), Field(name, kNameLength)});
    }
    name += ch.c;
    ch = proch_caract(u);
  }
  // Blanks after a name of letters are not text; the first character after
  // them is read again.
  while (ch.category == kBlank || test_pct(u, ch)) ch = proch_caract(u);
  if (!ch.end()) insert(u, std::string_view(&ch.c, 1));
  return 1;
}

size_t trimlen(std::string_view s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}
