#include "macros/conditionals.h"

#include <string>

#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"
#include "macros/arguments.h"
#include "macros/definitions.h"
#include "macros/expansion.h"
#include "macros/tokens.h"

namespace {

using State = TokenReader::State;

// The conditionals that the converter decides itself (its rows).
bool IsDecidingRow(std::string_view name) {
  return name == "if" || name == "ifx" || name == "iftrue" || name == "iffalse" || name == "ifdefined";
}

// Whether a name is a conditional, for the count of nested ones in a
// skipped branch: \if and any name that begins so, unless it is a macro
// of the document (one \newif made is a conditional) or a command of the
// converter (\iff is a sign).
bool IsConditionalName(Conversion& q, const std::string& name) {
  if (name.compare(0, 2, "if") != 0) return false;
  if (IsDecidingRow(name)) return true;
  if (const MacroDefinition* m = FindMacro(q, name)) return m->alias == "iftrue" || m->alias == "iffalse";
  return !ConverterFollows(q, name);
}

enum class BranchEnd { kElse, kFi, kEndOfInput };

// Skips the input up to the \else or \fi of the conditional being decided,
// conditionals inside it counted; with `to_fi` an \else is passed over.
// Without its \fi nothing is skipped: a conditional that TeX would not have
// met (one quoted in text that the converter reads, say) must not take the
// rest of the input with it.
BranchEnd SkipBranch(Conversion& q, bool to_fi) {
  TokenReader r(q, State::kMidLine);
  std::string skipped;
  r.Record(&skipped);
  int depth = 0;
  for (;;) {
    const Token t = r.Next();
    if (t.kind == TokenKind::kEnd) {
      if (!skipped.empty()) q.fTex.push(std::move(skipped), q.fTex.at_letter(), 0);
      return BranchEnd::kEndOfInput;
    }
    if (t.kind != TokenKind::kControlWord) continue;
    const std::string name = t.text.substr(1);
    if (name == "fi") {
      if (depth == 0) return BranchEnd::kFi;
      --depth;
    } else if (name == "else") {
      if (depth == 0 && !to_fi) return BranchEnd::kElse;
    } else if (IsConditionalName(q, name)) {
      ++depth;
    }
  }
}

void NotClosed(Conversion& q, int32_t line) {
  warning(q, StrFormat("conditional at line %d not closed by \\fi: read as if it were not there",
                       static_cast<int>(line)),
          "conditional not closed", "fi");
}

// Goes on with the branch that `value` picks.
void Decide(Conversion& q, bool value, int32_t line) {
  q.DocumentMacros = true;  // the dispatcher is to show \else and \fi here
  if (value) {
    q.macros.conditionals.push_back(OpenConditional::kTrueBranch);
    return;
  }
  switch (SkipBranch(q, false)) {
    case BranchEnd::kElse: q.macros.conditionals.push_back(OpenConditional::kElseBranch); break;
    case BranchEnd::kFi: break;
    case BranchEnd::kEndOfInput: NotClosed(q, line); break;
  }
}

// What a token stands for, as \ifx compares it.
std::string Meaning(Conversion& q, const Token& t) {
  if (t.kind != TokenKind::kControlWord && t.kind != TokenKind::kControlSymbol) return "character " + t.text;
  std::string name = t.text.substr(1);
  if (const MacroDefinition* m = FindMacro(q, name)) {
    if (m->alias.empty()) {
      std::string meaning = StrFormat("macro %d %d[%s]", m->params, m->optional ? 1 : 0, m->optional_default.c_str());
      for (const auto& delimiter : m->delimiters) {
        meaning += '|';
        for (const std::string& token : delimiter) meaning += token;
      }
      return meaning + ':' + m->body;
    }
    name = m->alias;
  }
  return ConverterFollows(q, name) ? "command " + name : "undefined";
}

// The next token that is no call of the document's macros, which are
// expanded on the way (\if compares what they expand to).
Token NextUnexpandable(Conversion& q, TokenReader& r) {
  for (;;) {
    Token t = r.Next();
    if (t.kind != TokenKind::kControlWord || !ExpandWhereCopied(q, t, r)) return t;
  }
}

bool IsControlSequence(const Token& t) {
  return t.kind == TokenKind::kControlWord || t.kind == TokenKind::kControlSymbol;
}

}  // namespace

void CmdIfConstant(Conversion& q, int value) { Decide(q, value != 0, q.linenumber); }

void CmdIfx(Conversion& q, int) {
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  const Token a = r.Next();
  const Token b = r.Next();
  r.SkipBlanksOwed();
  Decide(q, Meaning(q, a) == Meaning(q, b), line);
}

void CmdIfCharacters(Conversion& q, int) {
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  const Token a = NextUnexpandable(q, r);
  const Token b = NextUnexpandable(q, r);
  r.SkipBlanksOwed();
  // Two commands count as the same character, as in TeX.
  const bool same = IsControlSequence(a) || IsControlSequence(b) ? IsControlSequence(a) && IsControlSequence(b)
                                                                 : a.text == b.text;
  Decide(q, same, line);
}

void CmdIfDefined(Conversion& q, int) {
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  const Token a = r.Next();
  r.SkipBlanksOwed();
  Decide(q, Meaning(q, a) != "undefined", line);
}

void CmdNewIf(Conversion& q, int) {
  const int32_t line = q.linenumber;
  TokenReader r(q, State::kSkipBlanks);
  const Token t = r.NextNonBlank();
  r.SkipBlanksOwed();
  if (t.kind != TokenKind::kControlWord || t.text.compare(1, 2, "if") != 0 || t.text.size() < 4) {
    r.GiveBack(t);
    warning(q, StrFormat("\\newif at line %d without an \\if... name, skipped", static_cast<int>(line)),
            "definition not understood", "newif");
    return;
  }
  const std::string name = t.text.substr(1);
  const std::string base = name.substr(2);
  auto define = [&](const std::string& macro, const std::string& alias, const std::string& body) {
    auto def = std::make_shared<MacroDefinition>();
    def->name = macro;
    def->alias = alias;
    def->body = body;
    def->at_letter = q.fTex.at_letter();
    def->line = line;
    DefineMacro(q, std::move(def), false);
  };
  // As plain TeX's \newif: the conditional is \iffalse, and \...true and
  // \...false \let it be \iftrue or \iffalse.
  define(name, "iffalse", "");
  define(base + "true", "", "\\let\\" + name + "\\iftrue ");
  define(base + "false", "", "\\let\\" + name + "\\iffalse ");
}

bool ConditionalMark(Conversion& q, std::string_view name) {
  std::vector<OpenConditional>& open = q.macros.conditionals;
  if (name == "fi" || name == "else") {
    if (open.empty() || open.back() == OpenConditional::kUndecided) {
      if (name == "fi" && !open.empty()) open.pop_back();
      return false;
    }
    if (name == "else") {
      const int32_t line = q.linenumber;
      if (open.back() == OpenConditional::kElseBranch) {
        warning(q, StrFormat("\\else at line %d after the \\else of its conditional, skipped", static_cast<int>(line)),
                "\\else out of place", "else");
        return true;
      }
      if (SkipBranch(q, true) == BranchEnd::kEndOfInput) NotClosed(q, line);
    }
    open.pop_back();
    return true;
  }
  if (name.size() < 2 || name[0] != 'i' || name[1] != 'f') return false;
  const std::string held(name);
  if (!IsDecidingRow(held) && !ConverterFollows(q, held)) open.push_back(OpenConditional::kUndecided);
  return false;
}
