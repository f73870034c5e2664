#include "translate.h"

#include "conversion_base.h"
#include "current_input.h"
#include "environments.h"
#include "messages.h"
#include "readers.h"
#include "scanner.h"
#include "tables.h"
#include "text.h"

namespace {

void Call(CoreState& q, Handler h, int code) { h(*q.self, code); }

// Two backslashes: a line break, or the end of a tabular row.
void LineBreak(CoreState& q) {
  int c = q.fTex.get();
  if (c == ' ' || c == '*') {
    c = q.fTex.get();
    while (c == ' ') c = q.fTex.get();
  }
  if (c != kEnd) q.fTex.unget();
  if (q.environ_type[q.iEnvCount] == 20) {
    q.hooks->TabularDbleSlash(*q.self);
  } else {
    q.fRtf.put("\\par ");
  }
  q.tabcounter = 0;
  if (q.TABBING_ON) q.pos_begin_kill = q.fRtf.tell();
}

// "\ " writes one blank and swallows the blanks that follow it.
void ControlSpace(CoreState& q) {
  q.fRtf.put(' ');
  while (ReadRequired(q) == ' ') {
  }
  q.fTex.unget();
}

// Runs the control symbol c; false when c is none.
bool ControlSymbol(CoreState& q, int c) {
  const TopicHooks& h = *q.hooks;
  switch (c) {
    case ' ': ControlSpace(q); return true;
    case '"': Call(q, h.CmdUmlaute, 0); return true;
    case '#': q.fRtf.put('#'); return true;
    case '$': q.fRtf.put('$'); return true;
    case '%': q.fRtf.put('%'); return true;
    case '&': q.fRtf.put('&'); return true;
    case '\'': if (!q.TABBING_ON) Call(q, h.CmdRApostrophChar, 0); return true;
    case '`': if (!q.TABBING_ON) Call(q, h.CmdLApostrophChar, 0); return true;
    case '(': Call(q, h.CmdFormula, 3); return true;
    case ')': Call(q, h.CmdFormula, 5); return true;
    case '[': Call(q, h.CmdFormula, 4); return true;
    case ']': Call(q, h.CmdFormula, 6); return true;
    case ',': case '/': case '@': Call(q, h.CmdIgnore, 0); return true;
    case '-': if (!q.TABBING_ON) q.fRtf.put("\\-"); return true;
    case '3': q.fRtf.put("\\'df"); return true;
    case '=': Call(q, q.TABBING_ON ? h.CmdTabset : h.CmdMacronChar, 0); return true;
    case '>': Call(q, h.CmdTabjump, 0); return true;
    case '^': Call(q, h.CmdSpitzeChar, 0); return true;
    case '_': q.fRtf.put('_'); return true;
    case '{': q.fRtf.put("\\{"); return true;
    case '}': q.fRtf.put("\\}"); return true;
    case '~': Call(q, h.CmdTildeChar, 0); return true;
    case '\\': LineBreak(q); return true;
    default: return false;
  }
}

// Skips the blanks and at most one line end after a command name, starting at
// the byte c that ended the name (already counted if it was a line feed).
// Returns true when a second line end follows: an empty line, a paragraph.
bool SkipAfterName(CoreState& q, int c) {
  bool first = true;
  bool skipped_line_end = false;
  while (c != kEnd) {
    if (c == '\n' && !skipped_line_end) {
      skipped_line_end = true;
      if (!first) ++q.linenumber;
    } else if (c != ' ' && c != '\t') {
      break;
    }
    c = q.fTex.get();
    first = false;
  }
  if (c == kEnd) return false;
  q.fTex.unget();
  return c == '\n';
}

bool Dispatch(CoreState& q, const std::string& name) {
  if (CallCommandFunc(q, name)) return true;
  if (q.hooks->TryDirectConvert(*q.self, name)) return true;
  if (q.hooks->TryVariableIgnore(*q.self, name)) return true;
  warning(q, StrFormat("command: %s at line %d not found - ignored", name.c_str(),
                    static_cast<int>(q.linenumber)));
  return false;
}

}  // namespace

int TranslateCommand(CoreState& q) {
  std::string name;
  int c;
  for (;;) {
    c = q.fTex.get();
    if (c == kEnd) break;
    if (c == '\n') ++q.linenumber;
    if (name.empty() && ControlSymbol(q, c)) return 1;
    if (!IsAsciiLetter(c)) break;
    name += static_cast<char>(c);
  }
  bool paragraph_after = SkipAfterName(q, c);
  if (q.Debug) Trace(q, StrFormat("\nTrans [%d]: %s ", static_cast<int>(q.linenumber), name.c_str()));
  if (name.empty()) return 0;
  bool handled = Dispatch(q, name);
  if (paragraph_after) Call(q, q.hooks->CmdPar, 0);
  return handled ? 1 : 0;
}

int CallCommandFunc(CoreState& q, const std::string& cCommand) {
  for (int level = q.iEnvCount - 1; level >= 0; --level) {
    const CommandArray* table = q.Environments[level];
    if (table == nullptr) continue;
    if (const CommandArray* row = q.tables->index->Find(table, cCommand)) {
      if (row->func == nullptr) return 0;
      Call(q, row->func, row->param);
      return 1;
    }
  }
  return 0;
}

int CallParamFunc(CoreState& q, const std::string& cCommand, int AddParam) {
  if (const CommandArray* row = q.tables->index->Find(q.tables->params, cCommand)) {
    Call(q, row->func, row->param | AddParam);
    return 1;
  }
  if (AddParam == kBeginFlag) {
    Call(q, q.hooks->CmdUnknownEnvir, kBeginFlag | 999);
    warning(q, StrFormat("Environment %s ignored, because it's not defined in the command-list\n",
                      cCommand.c_str()));
  } else {
    Call(q, q.hooks->CmdUnknownEnvir, 999);
  }
  return 1;
}

void CmdBeginEnd(Conversion& c, int code) {
  CoreState& q = AsCore(c);
  if (code != 1 && code != 2) return;
  std::string name;
  GetParam(q, name, 49);
  CallParamFunc(q, name, code == 1 ? kBeginFlag : 0);
}

void Environment(Conversion& c, int code) {
  CoreState& q = AsCore(c);
  if (code & kBeginFlag) {
    code &= ~kBeginFlag;
    if (code == 2) {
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
  Message(q, StrFormat("end{document} found line %d", static_cast<int>(q.linenumber)));
}
