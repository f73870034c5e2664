#include "macros/arguments.h"

#include "core/messages.h"
#include "core/text.h"
#include "macros/expansion.h"

namespace {

bool IsChar(const Token& t, const char* text) { return t.kind == TokenKind::kChar && t.text == text; }

// A token or a whole group: what a delimited argument is made of, since a
// delimiter matches only outside braces.
struct Unit {
  bool group;
  std::string text;  // a group with its braces
};

bool Matches(const std::vector<Unit>& units, const std::vector<std::string>& delimiter) {
  if (units.size() < delimiter.size()) return false;
  const size_t first = units.size() - delimiter.size();
  for (size_t i = 0; i < delimiter.size(); ++i) {
    if (units[first + i].group || units[first + i].text != delimiter[i]) return false;
  }
  return true;
}

// The shortest run of tokens and groups that the delimiter follows; an
// argument that is one group loses its braces.
bool ReadDelimitedArgument(TokenReader& r, const std::vector<std::string>& delimiter, std::string& arg) {
  // A delimiter of one character other than a blank or a brace: plain text
  // up to it is the argument.
  const std::string& first = delimiter[0];
  if (delimiter.size() == 1 && first.size() == 1 && first[0] != ' ' && r.TakeCharactersUpTo(first[0], arg)) {
    return true;
  }
  std::vector<Unit> units;
  for (;;) {
    Token t = r.Next();
    switch (t.kind) {
      case TokenKind::kEnd:
        return false;
      case TokenKind::kEndGroup:
        r.GiveBack(t);
        return false;
      case TokenKind::kBeginGroup: {
        Unit u{true, "{"};
        if (!ReadGroupText(r, u.text)) return false;
        u.text += '}';
        units.push_back(std::move(u));
        break;
      }
      default:
        units.push_back({false, std::move(t.text)});
        break;
    }
    if (units.size() > kTextLimit) return false;
    if (!Matches(units, delimiter)) continue;
    units.resize(units.size() - delimiter.size());
    if (units.size() == 1 && units[0].group) {
      arg = units[0].text.substr(1, units[0].text.size() - 2);
    } else {
      for (const Unit& u : units) AppendText(arg, u.text);
    }
    return true;
  }
}

// The tokens that must follow the macro's name, one by one.
bool ReadPrefix(TokenReader& r, const std::vector<std::string>& prefix) {
  for (const std::string& expected : prefix) {
    const Token t = r.Next();
    if (t.kind == TokenKind::kEnd || t.text != expected) return false;
  }
  return true;
}

// The body with #k replaced by argument k and ## by #.  A parameter the
// macro does not have is empty.
std::string Substitute(const std::string& body, const std::string* args, int count, size_t size) {
  std::string out;
  out.reserve(size);
  bool after_argument = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '#' && i + 1 < body.size()) {
      const char d = body[i + 1];
      if (d >= '1' && d <= '9') {
        if (d - '1' < count) AppendText(out, args[d - '1']);
        ++i;
        after_argument = true;
        continue;
      }
      if (d == '#') ++i;
    }
    // A letter after an argument that ends with a control word stays apart.
    if (after_argument && (IsAsciiLetter(c) || c == '@') && EndsWithControlWord(out)) out += ' ';
    after_argument = false;
    out += c;
    // A control symbol is copied whole, so that \# is no parameter.
    if (c == '\\' && i + 1 < body.size()) out += body[++i];
  }
  return out;
}

// How long the expansion will be, at most: checked against the limit before
// it is made.
size_t ExpansionSize(const std::string& body, const std::string* args, int count) {
  size_t size = body.size();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i] == '#' && body[i + 1] >= '1' && body[i + 1] - '1' < count) size += args[body[i + 1] - '1'].size() + 1;
  }
  return size;
}

// Reads parameter k (0-based) of m.
bool ReadParameter(TokenReader& r, const MacroDefinition& m, int k, std::string& arg) {
  const size_t index = static_cast<size_t>(k) + 1;
  if (index < m.delimiters.size() && !m.delimiters[index].empty()) {
    return ReadDelimitedArgument(r, m.delimiters[index], arg);
  }
  return ReadUndelimitedArgument(r, arg);
}

// What went wrong with a call, or null when its arguments were read.
const char* ReadArguments(const MacroDefinition& m, TokenReader& r, std::string* args) {
  if (!m.delimiters.empty() && !ReadPrefix(r, m.delimiters[0])) return "does not match its definition";
  int k = 0;
  if (m.optional) {
    const int got = ReadOptionalArgument(r, args[0]);
    if (got < 0) return "has an optional argument that the input ends in";
    if (got == 0) args[0] = m.optional_default;
    k = 1;
  }
  for (; k < m.params; ++k) {
    if (!ReadParameter(r, m, k, args[k])) return "lacks an argument";
  }
  return nullptr;
}

}  // namespace

bool ReadGroupText(TokenReader& r, std::string& text) {
  if (r.TakeCharactersUpTo('}', text)) return true;
  int depth = 1;
  for (;;) {
    const Token t = r.Next();
    switch (t.kind) {
      case TokenKind::kEnd:
        return false;
      case TokenKind::kBeginGroup:
        ++depth;
        break;
      case TokenKind::kEndGroup:
        if (--depth == 0) return true;
        break;
      default:
        break;
    }
    AppendToken(text, t);
    if (t.kind == TokenKind::kChar) r.AppendCharacters(text);
    if (text.size() > kTextLimit) return false;
  }
}

bool ReadUndelimitedArgument(TokenReader& r, std::string& arg) {
  Token t = r.NextNonBlank();
  switch (t.kind) {
    case TokenKind::kEnd:
      return false;
    case TokenKind::kEndGroup:
      r.GiveBack(t);
      return false;
    case TokenKind::kBeginGroup:
      return ReadGroupText(r, arg);
    default:
      arg = std::move(t.text);
      return true;
  }
}

int ReadOptionalArgument(TokenReader& r, std::string& arg) {
  const Token t = r.NextNonBlank();
  if (!IsChar(t, "[")) {
    r.GiveBack(t);
    return 0;
  }
  arg.clear();
  for (;;) {
    Token u = r.Next();
    if (u.kind == TokenKind::kEnd) return -1;
    if (IsChar(u, "]")) return 1;
    if (u.kind == TokenKind::kBeginGroup) {
      std::string group = "{";
      if (!ReadGroupText(r, group)) return -1;
      group += '}';
      AppendText(arg, group);
      continue;
    }
    AppendToken(arg, u);
    if (arg.size() > kTextLimit) return -1;
  }
}

bool MakeExpansion(Conversion& q, const MacroDefinition& m, TokenReader& r, std::string& expansion) {
  std::string args[9];
  std::string record;
  r.Record(&record);
  const char* problem = ReadArguments(m, r, args);
  r.Record(nullptr);
  if (problem != nullptr) {
    warning(q, StrFormat("macro \\%s at line %d %s: the call is dropped", m.name.c_str(),
                         static_cast<int>(q.linenumber), problem),
            "macro call dropped", m.name);
    if (!record.empty()) q.fTex.push(std::move(record), q.fTex.at_letter(), 0);
    return false;
  }
  r.SkipBlanksOwed();
  const size_t size = ExpansionSize(m.body, args, m.params);
  if (!ExpansionWithinLimit(q, m, size)) return false;
  expansion = Substitute(m.body, args, m.params, size);
  return true;
}
