#include "macros/define.h"

#include <memory>
#include <string>

#include "config/ignoring.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/level_codes.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/translate.h"
#include "macros/arguments.h"
#include "macros/definitions.h"
#include "macros/expansion.h"
#include "macros/tokens.h"

namespace {

using State = TokenReader::State;

bool IsChar(const Token& t, const char* text) { return t.kind == TokenKind::kChar && t.text == text; }
bool IsControlSequence(const Token& t) {
  return t.kind == TokenKind::kControlWord || t.kind == TokenKind::kControlSymbol;
}

void NotUnderstood(Conversion& q, const char* command, int32_t line, const char* problem) {
  warning(q, StrFormat("\\%s at line %d not understood (%s), skipped", command, static_cast<int>(line), problem),
          "definition not understood", command);
}

std::shared_ptr<MacroDefinition> NewDefinition(Conversion& q, int32_t line) {
  auto def = std::make_shared<MacroDefinition>();
  def->at_letter = q.fTex.at_letter();
  def->line = line;
  return def;
}

// A "*" after the command, which changes nothing here.
void SkipStar(TokenReader& r) {
  const Token t = r.NextNonBlank();
  if (!IsChar(t, "*")) r.GiveBack(t);
}

// The name being defined: \name, or {\name}.
bool ReadDefinedName(TokenReader& r, std::string& name) {
  Token t = r.NextNonBlank();
  if (t.kind == TokenKind::kBeginGroup) {
    std::string inside;
    if (!ReadGroupText(r, inside)) return false;
    while (!inside.empty() && inside.back() == ' ') inside.pop_back();
    const size_t start = inside.find_first_not_of(' ');
    if (start == std::string::npos || inside[start] != '\\' || start + 1 >= inside.size()) return false;
    name = inside.substr(start + 1);
    // One control sequence only: a word of letters (and @), or one character.
    for (size_t i = 0; i < name.size(); ++i) {
      const int c = static_cast<unsigned char>(name[i]);
      if (!(IsAsciiLetter(c) || c == '@') && name.size() > 1) return false;
    }
    return true;
  }
  if (!IsControlSequence(t)) {
    r.GiveBack(t);
    return false;
  }
  name = t.text.substr(1);
  return true;
}

// [n] after the name: 0 without it; -1 when it is no number from 0 to 9.
int ReadParameterCount(TokenReader& r) {
  std::string number;
  const int got = ReadOptionalArgument(r, number);
  if (got == 0) return 0;
  if (got < 0 || number.size() != 1 || !IsAsciiDigit(number[0])) return -1;
  return number[0] - '0';
}

// LaTeX's [n] and [default] after the name being defined; false (after the
// warning) when they cannot be read.
bool ReadParameters(Conversion& q, TokenReader& r, MacroDefinition& def, const char* command, int32_t line) {
  def.params = ReadParameterCount(r);
  if (def.params < 0) {
    NotUnderstood(q, command, line, "the number of parameters");
    return false;
  }
  if (def.params > 0) {
    const int got = ReadOptionalArgument(r, def.optional_default);
    if (got < 0) {
      NotUnderstood(q, command, line, "the input ends in the default");
      return false;
    }
    def.optional = got == 1;
  }
  return true;
}

// Whether the converter follows the command `name` in a body: one of its
// own or of its configuration, or one the document defines.
bool Followed(Conversion& q, const std::string& name) {
  return FindMacro(q, name) != nullptr || ConverterFollows(q, name);
}

// Notes the LaTeX internals that the definition calls or defines, and gives
// the first command that the converter does not follow (empty: none): one
// it calls that nothing knows, or an internal one, whose work (\@title for
// \maketitle, say) the converter does not do.
std::string ExamineBody(Conversion& q, MacroDefinition& def) {
  std::vector<BodyCommand> commands = BodyCommands(def.body, def.at_letter);
  for (BodyCommand& c : BodyCommands(def.end_code, def.at_letter)) commands.push_back(std::move(c));
  std::string unfollowed;
  for (BodyCommand& c : commands) {
    const bool internal = IsInternalName(c.name);
    const bool followed = internal ? FindMacro(q, c.name) != nullptr : c.defined || Followed(q, c.name);
    if (unfollowed.empty() && !followed) unfollowed = c.name;
    if (internal) def.internals.push_back(std::move(c.name));
  }
  return unfollowed;
}

// A definition of a name the converter knows takes effect only where the
// converter follows every command of its body: else the body would lose
// the text that the converter's own command shows.  `what` names it.
bool MayReplaceKnown(Conversion& q, MacroDefinition& def, bool known, const std::string& what) {
  const std::string unfollowed = ExamineBody(q, def);
  if (!known || unfollowed.empty()) return true;
  warning(q, StrFormat("the definition of %s at line %d calls \\%s, which the converter does not know: "
                       "the converter's own is kept",
                       what.c_str(), static_cast<int>(def.line), unfollowed.c_str()),
          "definition of a known command not taken", def.name);
  return false;
}

void InstallCommand(Conversion& q, std::shared_ptr<MacroDefinition> def, int kind, bool global) {
  const bool is_macro = FindMacro(q, def->name) != nullptr;
  const bool known = !is_macro && ConverterKnowsCommand(q, def->name);
  if (kind == kProvideCommand && (is_macro || known)) return;
  if (!MayReplaceKnown(q, *def, known, "\\" + def->name)) return;
  DefineMacro(q, std::move(def), global);
}

// \def and its kin, after the command: the name, the parameter text up to
// the body's brace, and the body.
void ReadDef(Conversion& q, TokenReader& r, int flags, const char* command) {
  const int32_t line = q.linenumber;
  auto def = NewDefinition(q, line);
  const Token name = r.NextNonBlank();
  if (!IsControlSequence(name)) {
    // \def~ and the like define no command: \def is skipped with its body
    // as the converter has always skipped it, its kin are left unread.
    r.GiveBack(name);
    if (flags == 0) {
      CmdIgnoreDef(q, 0);
    } else {
      NotUnderstood(q, command, line, "no command name");
    }
    return;
  }
  def->name = name.text.substr(1);
  def->delimiters.emplace_back();
  for (;;) {
    const Token t = r.Next();
    if (t.kind == TokenKind::kBeginGroup) break;
    if (t.kind == TokenKind::kEnd || t.kind == TokenKind::kEndGroup) {
      r.GiveBack(t);
      NotUnderstood(q, command, line, "no body");
      return;
    }
    if (IsChar(t, "#")) {
      const Token d = r.Next();
      if (d.kind == TokenKind::kChar && d.text.size() == 1 && d.text[0] == '1' + def->params) {
        ++def->params;
        def->delimiters.emplace_back();
        continue;
      }
      r.GiveBack(d);
      NotUnderstood(q, command, line, "parameters out of order");
      return;
    }
    def->delimiters.back().push_back(t.text);
  }
  if (!ReadGroupText(r, def->body)) {
    NotUnderstood(q, command, line, "the input ends in the body");
    return;
  }
  bool delimited = false;
  for (const auto& d : def->delimiters) delimited = delimited || !d.empty();
  if (!delimited) def->delimiters.clear();
  if (flags & kDefExpand) def->body = ExpandFully(q, def->body);
  InstallCommand(q, std::move(def), kRenewCommand, (flags & kDefGlobal) != 0);
}

// \let after the command: the name, an optional "=" and one blank, and the
// token whose meaning the name takes.
void ReadLet(Conversion& q, TokenReader& r, bool global) {
  const int32_t line = q.linenumber;
  auto def = NewDefinition(q, line);
  if (!ReadDefinedName(r, def->name)) {
    NotUnderstood(q, "let", line, "no name");
    return;
  }
  Token t = r.NextNonBlank();
  if (IsChar(t, "=")) {
    t = r.Next();
    if (t.kind == TokenKind::kSpace) t = r.Next();
  }
  if (t.kind == TokenKind::kEnd) {
    NotUnderstood(q, "let", line, "the input ends");
    return;
  }
  if (t.kind == TokenKind::kControlWord) {
    const std::string target = t.text.substr(1);
    if (const MacroDefinition* m = FindMacro(q, target)) {
      std::string name = std::move(def->name);
      *def = *m;
      def->name = std::move(name);
    } else {
      def->alias = target;
    }
  } else {
    def->body = t.text;
  }
  r.SkipBlanksOwed();
  InstallCommand(q, std::move(def), kRenewCommand, global);
}

}  // namespace

void CmdNewCommand(Conversion& q, int kind) {
  static const char* const kNames[] = {"newcommand", "renewcommand", "providecommand", "DeclareRobustCommand"};
  const char* command = kNames[kind];
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  SkipStar(r);
  auto def = NewDefinition(q, line);
  if (!ReadDefinedName(r, def->name)) {
    NotUnderstood(q, command, line, "no name");
    return;
  }
  if (!ReadParameters(q, r, *def, command, line)) return;
  if (!ReadUndelimitedArgument(r, def->body)) {
    NotUnderstood(q, command, line, "no body");
    return;
  }
  InstallCommand(q, std::move(def), kind, false);
}

void CmdNewEnvironment(Conversion& q, int kind) {
  const char* command = kind == kNewCommand ? "newenvironment" : "renewenvironment";
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  SkipStar(r);
  auto def = NewDefinition(q, line);
  if (!ReadUndelimitedArgument(r, def->name) || def->name.empty()) {
    NotUnderstood(q, command, line, "no name");
    return;
  }
  if (!ReadParameters(q, r, *def, command, line)) return;
  if (!ReadUndelimitedArgument(r, def->body) || !ReadUndelimitedArgument(r, def->end_code)) {
    NotUnderstood(q, command, line, "no begin or end code");
    return;
  }
  const bool known = FindMacroEnvironment(q, def->name) == nullptr && FindEnvironment(q, def->name) != nullptr;
  if (!MayReplaceKnown(q, *def, known, "environment " + def->name)) return;
  DefineMacroEnvironment(q, std::move(def), false);
}

void CmdDeclareMathOperator(Conversion& q, int) {
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  const Token star = r.NextNonBlank();
  const bool limits = IsChar(star, "*");
  if (!limits) r.GiveBack(star);
  auto def = NewDefinition(q, line);
  std::string text;
  if (!ReadDefinedName(r, def->name) || !ReadUndelimitedArgument(r, text)) {
    NotUnderstood(q, "DeclareMathOperator", line, "no name or text");
    return;
  }
  // As amsmath defines it: the operator's name, upright, with limits below
  // and above in displays for the starred form.
  def->body = limits ? "\\operatorname*{" : "\\operatorname{";
  def->body += text;
  def->body += '}';
  InstallCommand(q, std::move(def), kNewCommand, false);
}

void CmdDef(Conversion& q, int flags) {
  static const char* const kNames[] = {"def", "gdef", "edef", "xdef"};
  TokenReader r(q, State::kSkipBlanks);
  ReadDef(q, r, flags, kNames[flags & 3]);
}

void CmdLet(Conversion& q, int) {
  TokenReader r(q, State::kSkipBlanks);
  ReadLet(q, r, false);
}

void CmdGlobal(Conversion& q, int) {
  TokenReader r(q, State::kSkipBlanks);
  for (;;) {
    const Token t = r.NextNonBlank();
    if (t.kind == TokenKind::kControlWord) {
      const std::string name = t.text.substr(1);
      if (name == "long" || name == "protected" || name == "outer" || name == "global") continue;
      if (name == "def" || name == "gdef" || name == "edef" || name == "xdef") {
        const bool expand = name == "edef" || name == "xdef";
        ReadDef(q, r, kDefGlobal | (expand ? kDefExpand : 0), expand ? "global\\edef" : "global\\def");
        return;
      }
      if (name == "let") {
        ReadLet(q, r, true);
        return;
      }
    }
    // \global before anything else (\global\advance): left to be read.
    r.GiveBack(t);
    return;
  }
}

void CmdMakeAtLetter(Conversion& q, int on) {
  q.fTex.set_at_letter(on != 0);
  const int code = q.environ_type[q.iEnvCount];
  const bool in_group = code != kLevelPreamble && code != kLevelDocument && code != kLevelGerman;
  q.at_letter_level = on != 0 && in_group ? q.iEnvCount : 0;
}

void CmdBeginGroup(Conversion& q, int) { PushEnvironment(q, kLevelUndefined); }

void CmdEndGroup(Conversion& q, int) {
  // The level of a \begingroup or of a document's environment; under -k
  // what stands open inside it is closed first.
  if (q.environ_type[q.iEnvCount] != kLevelUndefined &&
      !(q.KeepGoing && CloseLevelsBeforeRange(q, kLevelUndefined, kLevelUndefined, "\\endgroup"))) {
    warning(q, StrFormat("\\endgroup at line %d closes no group, skipped", static_cast<int>(q.linenumber)),
            "\\endgroup without its group skipped", "endgroup");
    return;
  }
  PopEnvironment(q, kLevelUndefined);
}
