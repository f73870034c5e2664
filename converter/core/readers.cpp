#include "core/readers.h"

#include <algorithm>
#include <vector>

#include "core/conversion_base.h"
#include "core/current_input.h"
#include "core/messages.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

void Store(std::string& text, int size, int c) {
  if (static_cast<int>(text.size()) < size) text += static_cast<char>(c);
}

// Enters and leaves a group that a reader reads itself.
void OpenReaderGroup(CoreState& q) {
  ++q.BracketLevel;
  Push(q, q.RecursLevel, q.BracketLevel);
}

void CloseReaderGroup(CoreState& q) {
  --q.BracketLevel;
  int l, b;
  Pop(q, l, b);
}

// The bytes of a braced argument that are stored as they stand: all but the
// braces, '%', the backslash and the line feed, which the reader acts on, and
// the zero byte, which ends every run that InputSource::take_run finds.
struct PlainInArgument {
  bool is[256] = {};
  constexpr PlainInArgument() {
    for (int c = 1; c < 256; ++c) is[c] = true;
    for (char c : "{}%\\\n") is[static_cast<unsigned char>(c)] = false;
  }
};
constexpr PlainInArgument kPlainInArgument;

// An argument longer than its buffer keeps only what fits; where the cut
// falls inside a group of the argument, the text converted later ends with
// groups open.  The place of the first such cut in a file is kept, so that
// the end of the input met there is reported as what it is.
void NoteCutArgument(CoreState& q, int size) {
  if (!q.input_is_file || q.cut_argument.line > 0) return;
  q.cut_argument = CoreState::CutArgument{q.linenumber, q.latexname, size};
}

// Stores what fits of a run of bytes.
void StoreRun(std::string& text, int size, const char* run, size_t n) {
  const size_t have = text.size();
  const size_t room = static_cast<int>(have) < size ? static_cast<size_t>(size) - have : 0;
  text.append(run, std::min(n, room));
}

// A short verbatim text in an argument, from the character that opened it
// (stored already) to the one that closes it on the same line, stored as it
// stands: braces and percent signs there are text.  Counts the bytes met in
// `met`; false at the end of the input.
bool StoreShortVerbatim(CoreState& q, std::string& text, int size, int delimiter, size_t& met) {
  for (;;) {
    const int c = q.fTex.get();
    if (c == kEnd) return false;
    if (c == '\n') {
      q.fTex.unget();  // the argument's reader takes the line end
      return true;
    }
    Store(text, size, c);
    ++met;
    if (c == delimiter) return true;
  }
}

// Reads a braced argument up to its closing brace.  A backslash escapes the
// byte after it, as in TeX: "\%" is a percent sign, not a comment, and "\{"
// and "\}" are braces that open and close no group (both stored as they
// stand; once a comment ran to the line end and took the closing brace
// with it, and an escaped brace was counted, so that one such argument read
// to the end of the input).  At the end of the input the exact rules end the
// run; under -k the reader gives false.
bool ReadBraced(CoreState& q, std::string& text, int size) {
  int depth = 1;
  const size_t held = text.size();
  size_t read = 0;  // the bytes of the argument met, stored or not
  OpenReaderGroup(q);
  for (;;) {
    int c = q.fTex.get();
    if (c == '\n') ++q.linenumber;
    if (c != kEnd && q.ShortVerbCount != 0 && q.ShortVerb[c] && !EscapedAt(q.fTex.text(), q.fTex.position() - 1)) {
      Store(text, size, c);
      ++read;
      if (StoreShortVerbatim(q, text, size, c, read)) continue;
      c = kEnd;
    }
    if (c == kEnd) {
      if (!q.KeepGoing) numerror(q, 1);
      CloseReaderGroup(q);
      return false;
    }
    // Words of the argument are taken a run at a time.
    if (kPlainInArgument.is[c]) {
      size_t n;
      const char* run = q.fTex.take_run(kPlainInArgument.is, false, &n);
      n = CutAtShortVerb(q, run, n);
      StoreRun(text, size, run, n);
      read += n;
      continue;
    }
    if (c == '\\') {
      Store(text, size, c);
      ++read;
      const int escaped = q.fTex.get();
      // A line end after it, or the end, is read as it comes.
      if (escaped == kEnd || escaped == '\n') {
        q.fTex.unget();
      } else {
        Store(text, size, escaped);
        ++read;
      }
      continue;
    }
    if (c == '\n') {
      q.InputLineEmpty = 1;
    } else if (c == '}') {
      if (--depth == 0) {
        CloseReaderGroup(q);
        if (held + read > text.size()) NoteCutArgument(q, size);
        return true;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '%') {
      IgnoreTo(q, '\n');
      continue;
    }
    Store(text, size, c);
    ++read;
  }
}

// Under -k an argument whose closing brace never comes would take the whole
// rest of the document: it is read again as text from where it started,
// just after its opening brace, and the argument is empty.  (An argument
// that began in a text pushed by a macro's expansion cannot be gone back to
// once that text is read: it keeps what it read.)
void ReadBracedOrRereadAsText(CoreState& q, std::string& text, int size) {
  const InputSource::Mark start = q.fTex.mark();
  const int32_t line = q.linenumber;
  if (ReadBraced(q, text, size) || !q.fTex.rewind(start)) return;
  q.linenumber = line;
  text.clear();
  warning(q, StrFormat("argument at line %d runs to the end of the input: read as text", static_cast<int>(line)),
          "argument runs to the end of the input", "{");
}

bool IsFontCommandWithArgument(const std::string& word) {
  return word == "\\textbf" || word == "\\textrm" || word == "\\textit" || word == "\\textsl";
}

// Under -k a control word longer than the buffer is cut to it, the rest of
// its letters read and dropped, where the exact rules end the run.
void CutControlWord(CoreState& q, std::string& text) {
  warning(q, StrFormat("control sequence %s... at line %d too long, cut", text.c_str(),
                       static_cast<int>(q.linenumber)),
          "control sequence argument cut", text);
  for (;;) {
    const int c = q.fTex.get();
    if (c == kEnd) return;
    if (!IsAsciiLetter(c)) {
      q.fTex.unget();
      return;
    }
  }
}

void ReadControlWord(CoreState& q, std::string& text, int size) {
  text = "\\";
  for (;;) {
    if (static_cast<int>(text.size()) >= size - 2) {
      if (q.KeepGoing) {
        CutControlWord(q, text);
        break;
      }
      error(q, StrFormat("Control sequence too long at line %d:\n%s", static_cast<int>(q.linenumber),
                      text.c_str()));
    }
    int c = q.fTex.get();
    if (c == kEnd) break;
    if (!IsAsciiLetter(c)) {
      q.fTex.unget();
      break;
    }
    text += static_cast<char>(c);
  }
  Trace(q, "\n GetParam cmd=|%s|", text.c_str());
}

// One argument: a braced group, a control word or a single character.
// Returns true when it was a font command that takes an argument of its own.
bool ReadArgument(CoreState& q, std::string& text, int size) {
  text.clear();
  int c;
  for (;;) {
    c = ReadRequiredCounted(q);
    if (c == '\n') {
      q.InputLineEmpty = 1;
    } else if (c == '%' && q.KeepGoing) {
      // Under -k a comment or a tab before the argument is skipped, as TeX
      // skips them.
      IgnoreTo(q, '\n');
    } else if (c != ' ' && !(c == '\t' && q.KeepGoing)) {
      break;
    }
  }
  if (c == '}' && q.KeepGoing) {
    // Under -k a closing brace is never an argument, as in TeX: it is left
    // to close its group, and the argument is empty.
    q.fTex.unget();
    warning(q, StrFormat("argument missing before } at line %d, taken as empty", static_cast<int>(q.linenumber)),
            "argument missing", "}");
  } else if (c == '{') {
    ReadBracedOrRereadAsText(q, text, size);
  } else if (c == '\\') {
    ReadControlWord(q, text, size);
    return IsFontCommandWithArgument(text);
  } else {
    Store(text, size, c);
  }
  return false;
}

// The buffer in which a font command's own argument is read.
constexpr int kNestedSize = 1022;

}  // namespace

void GetParam(CoreState& q, std::string& text, int size) {
  if (!ReadArgument(q, text, size)) return;
  // A font command brings its argument, which may be a font command again:
  // the chain is read word by word, then each word takes, from the innermost
  // out, "{", what followed it and "}", cut to the buffer it was read into.
  // Past `keep` words the outer words alone fill the buffer, so deeper ones
  // are read but not kept (under -D all are, for their trace lines).
  const size_t keep = static_cast<size_t>(std::max(size, kNestedSize)) / 8 + 2;
  std::vector<std::string> chain{text};
  size_t depth = 1;
  std::string inner;
  while (ReadArgument(q, inner, kNestedSize)) {
    ++depth;
    if (chain.size() < keep || q.Debug) chain.push_back(inner);
  }
  if (depth > chain.size()) inner.clear();
  for (size_t k = chain.size(); k-- > 0;) {
    std::string whole = chain[k] + "{" + inner + "}";
    const size_t cut = static_cast<size_t>(k == 0 ? size : kNestedSize);
    if (whole.size() > cut) whole.resize(cut);
    Trace(q, "\n total params=|%s|", whole.c_str());
    inner = std::move(whole);
  }
  text = std::move(inner);
}

void GetOptParam(CoreState& q, std::string& text, int size) {
  int c = q.fTex.get();
  if (c != '[') {
    if (c != kEnd) q.fTex.unget();
    return;
  }
  text.clear();
  OpenReaderGroup(q);
  for (;;) {
    c = ReadRequiredCounted(q);
    if (c == ']') break;
    // A backslash escapes the byte after it, as in a braced argument: "\%"
    // is a percent sign and "\]" ends nothing.
    if (c == '\\') {
      Store(text, size, c);
      c = q.fTex.get();
      if (c == kEnd || c == '\n') {
        q.fTex.unget();
        continue;
      }
    } else if (c == '%') {
      IgnoreTo(q, '\n');
      continue;
    }
    Store(text, size, c);
  }
  CloseReaderGroup(q);
}

void GetInputParam(CoreState& q, std::string& text, int size) {
  text.clear();
  int c = ReadRequired(q);
  const bool braced = c == '{';
  if (braced) {
    OpenReaderGroup(q);
  } else {
    q.fTex.unget();
  }
  for (;;) {
    c = ReadRequiredCounted(q);
    if (braced && c == '}') {
      CloseReaderGroup(q);
      return;
    }
    if (!braced && (c == ' ' || c == '\n')) return;
    if (!braced && c == '}') {
      // A bare name inside a group ends at the group's brace, which the
      // scanner must still see to close the group.
      q.fTex.unget();
      return;
    }
    Store(text, size, c);
  }
}

std::string GetSubString(std::string& s, char terminatesymbol) {
  size_t at = s.find(terminatesymbol);
  std::string part = s.substr(0, at);
  if (at == std::string::npos) {
    s.clear();
  } else {
    s.erase(0, at + 1);
  }
  return part;
}

void Cmd_OptParam_Without_braces(Conversion& c, int) {
  CoreState& q = AsCore(c);
  int previous = 0;
  for (;;) {
    int ch = ReadRequired(q);
    switch (ch) {
      case ' ': case '\\': case '{': case '\n': case ',': case '}': case '"': case '[': case '$':
        q.fTex.unget();
        return;
      case '.':
        if (!IsAsciiDigit(previous)) {
          q.fTex.unget();
          return;
        }
        break;
      default:
        break;
    }
    previous = ch;
  }
}
