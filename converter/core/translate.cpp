#include "core/translate.h"

#include <algorithm>
#include <string_view>

#include "core/command_index.h"
#include "core/conversion_base.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"

namespace {

void Call(CoreState& q, Handler h, int code) { h(*q.self, code); }

// Runs the control symbol c; false when c is none.
bool RunControlSymbol(CoreState& q, int c) {
  const ControlSymbol* row = q.tables->Symbol(c, q.TABBING_ON != 0);
  if (row == nullptr) return false;
  if (row->text != nullptr) {
    q.fRtf.put(row->text);
  } else if (row->func != nullptr) {
    Call(q, row->func, row->param);
  }
  return true;
}

// Skips the blanks and at most one line end after a command name, starting at
// the byte c that ended the name (already counted if it was a line feed).
// Returns true when a second line end follows: an empty line, a paragraph.
// *line_end tells whether a line end was skipped (and counted).
bool SkipAfterName(CoreState& q, int c, bool* line_end) {
  bool first = true;
  bool skipped_line_end = false;
  while (c != kEnd) {
    if (c == '\n' && !skipped_line_end) {
      skipped_line_end = true;
      if (!first) ++q.linenumber;
    } else if (c != ' ' && c != '\t') {
      break;
    }
    // A pushed text ends with a whole token: the blanks after it are the
    // input's own, as TeX reads them.
    if (q.fTex.at_end() && q.fTex.depth() > 0) return false;
    c = q.fTex.get();
    first = false;
  }
  *line_end = skipped_line_end;
  if (c == kEnd) return false;
  q.fTex.unget();
  return c == '\n';
}

// ASCII letters: what a command name is made of.  The zero byte is none, as
// InputSource::take_run requires.
struct Letters {
  bool is[256] = {};
  constexpr Letters() {
    for (int c = 'a'; c <= 'z'; ++c) is[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) is[c] = true;
  }
};
constexpr Letters kLetters;

// After \makeatletter, and in the macros defined after it, @ is a letter too.
struct LettersAndAt : Letters {
  constexpr LettersAndAt() { is[static_cast<unsigned char>('@')] = true; }
};
constexpr LettersAndAt kLettersAndAt;

}  // namespace

// `name` is seen in place in the input, so it is read before any handler
// runs: a handler may put another text in the input's place.
bool DispatchClassic(CoreState& q, std::string_view name, const CommandKey& key) {
  if (CallCommandFunc(q, key)) return true;
  const std::string held(name);
  if (q.hooks->direct_command(*q.self, held)) return true;
  if (q.hooks->ignored_command(*q.self, held)) return true;
  warning(q, StrFormat("command: %s at line %d not found - ignored", held.c_str(),
                    static_cast<int>(q.linenumber)),
          "unknown command", held);
  return false;
}

bool DispatchCommand(CoreState& q, std::string_view name) {
  const CommandKey key = CommandIndex::Key(name);
  if (CallModernCommand(q, key)) return true;
  return DispatchClassic(q, name, key);
}

namespace {

// Runs the command while the line count stands on the command's own line: a
// command at the end of a line is reported on that line, not on the next,
// whose line end the name's reading has already passed.  A macro of the
// document's comes first; true when it was one (*macro) or the command was
// known.
bool DispatchOnItsLine(CoreState& q, std::string_view name, bool line_end_skipped, bool paragraph_after,
                       bool* macro) {
  const int owed = line_end_skipped ? 1 : 0;
  q.linenumber -= owed;
  *macro = q.DocumentMacros && q.hooks->document_macro(*q.self, name, paragraph_after);
  const bool handled = *macro || DispatchCommand(q, name);
  q.linenumber += owed;
  return handled;
}

// Where the file ends for TeX: at \endinput, the command (not a longer
// name), from `from` on; the text's end without one.
size_t EndOfInput(const std::string& text, size_t from) {
  static constexpr std::string_view kEndInput = "\\endinput";
  for (size_t at = text.find(kEndInput, from); at != std::string::npos; at = text.find(kEndInput, at + 1)) {
    const size_t after = at + kEndInput.size();
    if (after >= text.size() || !IsAsciiLetter(static_cast<unsigned char>(text[after]))) return at;
  }
  return text.size();
}

// Text left in the file after \end{document} is not read: the warning says
// which of its lines those are.  Blanks and empty lines do not count, nor
// what \endinput ends the file with (unfurl writes it after every result).
void ReportUnconvertedRest(CoreState& q) {
  const std::string& text = q.fTex.text();
  const size_t rest = q.fTex.position();
  const size_t end = EndOfInput(text, rest);
  const size_t first = text.find_first_not_of(" \t\n", rest);
  if (first == std::string::npos || first >= end) return;
  const size_t last = text.find_last_not_of(" \t\n", end - 1);
  const long first_line = q.linenumber + std::count(text.begin() + rest, text.begin() + first, '\n');
  const long lines = 1 + std::count(text.begin() + first, text.begin() + last, '\n');
  const std::string where = lines == 1 ? StrFormat("line %ld", first_line)
                                       : StrFormat("lines %ld to %ld", first_line, first_line + lines - 1);
  warning(q, StrFormat("%ld %s after \\end{document} not converted (%s of %s)", lines,
                       lines == 1 ? "line" : "lines", where.c_str(), q.latexname.c_str()),
          "text after \\end{document}", q.latexname);
}

void EndOfDocumentFound(CoreState& q) {
  Message(q, StrFormat("end{document} found line %d", static_cast<int>(q.linenumber)));
  if (q.input_is_file) ReportUnconvertedRest(q);
}

}  // namespace

int TranslateCommand(CoreState& q) {
  int c = ReadCounted(q);
  // Where @ is a letter, \@ before a letter begins a name; alone it is the
  // control symbol still.
  const bool at_letter = q.fTex.at_letter();
  const bool at_word = at_letter && c == '@' && q.fTex.next_is(kLettersAndAt.is);
  if (c != kEnd && !at_word && RunControlSymbol(q, c)) return 1;
  // The name: the letter just read and the letters after it, up to the first
  // byte that is no letter, which is read (and counted) next.
  std::string_view name;
  std::string held;
  const Letters& letters = at_letter ? kLettersAndAt : kLetters;
  if (c != kEnd && letters.is[c]) {
    size_t n;
    const char* start = q.fTex.take_run(letters.is, false, &n);
    name = std::string_view(start, n);
    // A name at the end of a pushed text ends there: nothing after it is
    // looked at.  The name is kept, since a handler may push a text.
    if (q.fTex.depth() > 0) name = held.assign(start, n);
    c = q.fTex.at_end() && q.fTex.depth() > 0 ? kEnd : ReadCounted(q);
  }
  bool line_end_skipped = false;
  bool paragraph_after = SkipAfterName(q, c, &line_end_skipped);
  Trace(q, "\nTrans [%d]: %.*s ", static_cast<int>(q.linenumber), static_cast<int>(name.size()),
        name.empty() ? "" : name.data());
  if (name.empty()) return 0;
  bool macro = false;
  bool handled = DispatchOnItsLine(q, name, line_end_skipped, paragraph_after, &macro);
  // A macro's expansion ends with the paragraph end itself.
  if (macro) return 1;
  if (paragraph_after) Call(q, q.hooks->empty_line, 0);
  return handled ? 1 : 0;
}

void CallClassicCommand(CoreState& q, std::string_view cCommand) {
  DispatchClassic(q, cCommand, CommandIndex::Key(cCommand));
}

int CallCommandFunc(CoreState& q, const CommandKey& command) {
  for (int level = q.iEnvCount - 1; level >= 0; --level) {
    const CommandArray* table = q.Environments[level];
    // Most levels bring the empty table: nothing to look up there.
    if (table == nullptr || table->cpCommand[0] == '\0') continue;
    if (const CommandArray* row = q.tables->Find(table, command)) {
      if (row->func == nullptr) return 0;
      Call(q, row->func, row->param);
      return 1;
    }
  }
  return 0;
}

// Under target=modern, the commands of today's LaTeX, before those of the
// open levels; the classic tables have none.
int CallModernCommand(CoreState& q, const CommandKey& command) {
  const CommandArray* table = q.tables->tables().commands_modern;
  if (table == nullptr) return 0;
  const CommandArray* row = q.tables->Find(table, command);
  if (row == nullptr || row->func == nullptr) return 0;
  Call(q, row->func, row->param);
  return 1;
}

const CommandArray* FindEnvironment(const CoreState& q, std::string_view name) {
  const CommandTables& t = q.tables->tables();
  const CommandKey key = CommandIndex::Key(name);
  const CommandArray* row = t.params_modern != nullptr ? q.tables->Find(t.params_modern, key) : nullptr;
  if (row == nullptr) row = q.tables->Find(t.params, key);
  if (row == nullptr && q.KeepGoing && t.params_keep_going != nullptr) {
    row = q.tables->Find(t.params_keep_going, key);
  }
  return row;
}

int CallParamFunc(CoreState& q, const std::string& cCommand, int AddParam) {
  if (q.DocumentMacros && q.hooks->document_macro_environment(*q.self, cCommand, AddParam)) return 1;
  if (AddParam == 0 && q.KeepGoing && !CloseLevelsBeforeEnd(q, cCommand)) {
    if (q.AcceptInputText == 0) EndOfDocumentFound(q);
    return 1;
  }
  if (const CommandArray* row = FindEnvironment(q, cCommand)) {
    Call(q, row->func, row->param | AddParam);
    return 1;
  }
  if (q.hooks->document_environment != nullptr && q.hooks->document_environment(*q.self, cCommand, AddParam)) {
    return 1;
  }
  if (AddParam == kBeginFlag) {
    Call(q, q.hooks->undefined_environment, kBeginFlag | kLevelUndefined);
    warning(q, StrFormat("Environment %s ignored, because it's not defined in the command-list\n",
                      cCommand.c_str()),
            "unknown environment", cCommand);
  } else {
    Call(q, q.hooks->undefined_environment, kLevelUndefined);
  }
  return 1;
}

void CmdBeginEnd(Conversion& c, int code) {
  CoreState& q = AsCore(c);
  if (code != kBeginCommand && code != kEndCommand) return;
  std::string name;
  GetParam(q, name, 49);
  // The handlers look ahead in the input (a float's placement, a theorem's
  // note, the rows of a display): past the end of an expansion that held
  // the \begin, if need be.
  q.fTex.settle();
  CallParamFunc(q, name, code == kBeginCommand ? kBeginFlag : 0);
}

void Environment(Conversion& c, int code) {
  CoreState& q = AsCore(c);
  if (code & kBeginFlag) {
    code &= ~kBeginFlag;
    // Under -k a second \begin{document} (quoted in a manual, say) is
    // skipped: the exact rules start the document afresh, dropping every
    // level open around it.
    if (code == kLevelDocument && q.bInDocument == 1 && q.KeepGoing) {
      warning(q, StrFormat("\\begin{document} at line %d inside the document skipped",
                           static_cast<int>(q.linenumber)),
              "\\begin{document} inside the document skipped", "document");
      return;
    }
    if (code == kLevelDocument) {
      ClearEnvironment(q);
      q.bInDocument = 1;
      Trace(q, "\n -> Begin{document}");
      q.parindent[q.iEnvCount] = q.DefaultIndent;
    }
    PushEnvironment(q, code);
    return;
  }
  PopEnvironment(q, code);
  q.AcceptInputText = 0;
  EndOfDocumentFound(q);
}

void CmdLineBreak(Conversion& c, int) {
  CoreState& q = AsCore(c);
  int ch = q.fTex.get();
  if (ch == ' ' || ch == '*') {
    ch = q.fTex.get();
    while (ch == ' ') ch = q.fTex.get();
  }
  if (ch != kEnd) q.fTex.unget();
  if (q.environ_type[q.iEnvCount] == kLevelTabular) {
    q.hooks->tabular_line_end(c);
  } else if (q.environ_type[q.iEnvCount] == kLevelDisplayFormula) {
    q.hooks->display_line_end(c);
  } else {
    q.hooks->line_break(c);
  }
  q.tabcounter = 0;
  if (q.TABBING_ON) MarkTabbingLineStart(q);
}

void MarkTabbingLineStart(CoreState& q) {
  q.pos_begin_kill = q.fRtf.tell();
  q.levels_begin_kill = q.iEnvCount;
  q.brackets_begin_kill = q.BracketLevel;
}

void CmdControlSpace(Conversion& c, int) {
  CoreState& q = AsCore(c);
  q.fRtf.put(' ');
  // Under -k blanks up to the end of the input end the blanks; the exact
  // rules end the run there.
  int ch;
  do {
    ch = q.KeepGoing ? q.fTex.get() : ReadRequired(q);
  } while (ch == ' ');
  if (ch != kEnd) {
    q.fTex.unget();
  } else {
    warning(q, StrFormat("\\ and blanks at line %d end the input", static_cast<int>(q.linenumber)),
            "\\ at the end of the input", q.latexname);
  }
}
