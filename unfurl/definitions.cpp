#include "definitions.h"

#include <algorithm>

#include "messages.h"
#include "reader.h"
#include "state.h"

namespace {

[[noreturn]] void Overflow(Unfurl& u, const TextTable& table) {
  Fail(u.con, {Text("debordement de TABCAR ou TEXT_ARG"), Number(static_cast<long>(table.capacity()))});
}

[[noreturn]] void SyntaxError(Unfurl& u, const std::string& what, const std::string& name) {
  print_ligne(u);
  Fail(u.con, {Text("syntax error (" + what + ") in "), Field(name, kNameLength)});
}

// Where remplir is in a command name: it decides whether the closing brace
// ends a name (a blank then keeps the name apart from what follows the
// text) and whether a "%" is a comment or the symbol "\%".
enum class NameState { kText, kAfterBackslash, kInLetters };

NameState NextState(NameState state, const Char& ch) {
  if (ch.category == kEscape) {
    // "\\" is a command of its own; the next backslash starts a new name.
    return state == NameState::kAfterBackslash ? NameState::kText : NameState::kAfterBackslash;
  }
  if (ch.category == kLetter && state != NameState::kText) return NameState::kInLetters;
  return NameState::kText;
}

// Step 1: skips what stands between the defining command and the name's
// backslash (a star, the brace of the braced form).  False at the end of
// input.
bool ReadUpToName(Unfurl& u) {
  for (;;) {
    const Char ch = proch_caract(u);
    if (ch.end()) return false;
    if (test_pct(u, ch)) continue;
    if (ch.category == kEscape) return true;
    if (ch.category == kOpenBrace) {
      if (u.loop.accolade == 1) SyntaxError(u, "'{'", "");
      u.loop.accolade = 1;
    }
  }
}

// The new definition supersedes the one in force for its name, with a
// report; one made inside \latexonly is read and dropped.
void Supersede(Unfurl& u, Keyword& entry) {
  DefinitionStore& s = u.store;
  if (u.loop.dans_latexonly == 1) {
    entry.ecrase = 1;
    return;
  }
  const auto earlier = s.in_force.find(entry.mot);
  if (earlier != s.in_force.end()) {
    if (!u.con.quiet) print_ligne(u);
    Tell(u.con, {Field(s.motcle[earlier->second].mot, kNameLength),
                Text("already exists, previous definition"), Text(" overwritten")});
    s.motcle[earlier->second].ecrase = 1;
    s.in_force.erase(earlier);
  }
  entry.ecrase = 0;
}

// "[n]" after the name: the number of parameters, then the body's brace
// right after it.  False at the end of input.
bool ReadParameterCount(Unfurl& u, Keyword& entry) {
  Char ch = proch_caract(u);
  if (ch.end()) return false;
  if (ch.c < '0' || ch.c > '9') SyntaxError(u, std::string("'[") + ch.c + "?'", entry.mot);
  entry.nbarg = ch.c - '0';
  ch = proch_caract(u);
  if (ch.end()) return false;
  if (ch.c != ']') SyntaxError(u, "missing ]", entry.mot);
  ch = proch_caract(u);
  if (ch.end()) return false;
  if (ch.c != '{') SyntaxError(u, "missing { after ]", entry.mot);
  return true;
}

// Step 5: reads the parameter part up to the brace that opens the body.
// False at the end of input.
bool ReadParameters(Unfurl& u, int nouvcmd, Keyword& entry) {
  entry.nbarg = 0;
  for (;;) {
    const Char ch = proch_caract(u);
    if (ch.end()) return false;
    if (ch.category == kOpenBrace) return true;
    if (test_pct(u, ch) || ch.category == kBlank) continue;
    if (ch.c == '}' && nouvcmd == 1 && u.loop.accolade == 1) {
      u.loop.accolade = 0;  // the brace that closes the braced name
    } else if (ch.c == '[' && nouvcmd == 1) {
      return ReadParameterCount(u, entry);
    } else if (ch.c == '#') {
      const Char digit = proch_caract(u);
      if (digit.end()) return false;
      // A tenth parameter would have no place among the arguments.
      if (digit.category != kDigit || entry.nbarg == 9) {
        SyntaxError(u, std::string("'") + digit.c + "'", entry.mot);
      }
      entry.nbarg += 1;
    } else {
      SyntaxError(u, std::string("'") + ch.c + "'", entry.mot);
    }
  }
}

}  // namespace

TextTable::TextTable(int texts, size_t capacity)
    : debtext_(static_cast<size_t>(texts) + 1, 0), nbcar_(static_cast<size_t>(texts) + 1, 0),
      max_(capacity) {}

void TextTable::Clear() {
  store_.clear();
  std::fill(debtext_.begin(), debtext_.end(), 0);
  std::fill(nbcar_.begin(), nbcar_.end(), 0);
}

void TextTable::Begin(int k) {
  debtext_[k] = debtext_[k - 1] + nbcar_[k - 1];
  nbcar_[k] = 0;
  store_.resize(debtext_[k]);
}

bool TextTable::Add(int k, char c) {
  if (store_.size() >= max_) return false;
  store_ += c;
  nbcar_[k] += 1;
  return true;
}

std::string_view TextTable::Get(int k) const {
  return std::string_view(store_).substr(debtext_[k], nbcar_[k]);
}

DefinitionStore::DefinitionStore() : motcle(1), tabcar(kMaxKeywords, kTabcarSize) {}

void ResetStore(DefinitionStore& s) {
  s.motcle.assign(1, Keyword{});
  s.nbmot = 1;
  s.tabcar.Clear();
  s.in_force.clear();
}

int LookUp(const DefinitionStore& s, const std::string& name) {
  const auto found = s.in_force.find(name);
  return found == s.in_force.end() ? 0 : found->second;
}

void ReadDefinition(Unfurl& u, int nouvcmd) {
  DefinitionStore& s = u.store;
  if (!ReadUpToName(u)) return;
  if (s.nbmot > kMaxKeywords) {
    Fail(u.con, {Text("unfurl: too many keywords (max="), Number(kMaxKeywords), Text(")")});
  }
  Keyword entry;
  get_keyword(u, entry.mot);
  Supersede(u, entry);
  if (!ReadParameters(u, nouvcmd, entry)) return;
  if (!remplir(u, s.nbmot, s.tabcar)) {
    Fail(u.con, {Text("missing } before the end of input in "), Field(entry.mot, kNameLength)});
  }
  if (entry.ecrase == 0) s.in_force[entry.mot] = s.nbmot;
  s.motcle.push_back(std::move(entry));
  s.nbmot += 1;
}

// Reads characters up to the brace that brings the brace depth back to 0
// and stores them without that brace.  Braces count also when a backslash
// stands before them ("\{", "\}").  When the closing brace comes straight
// after a backslash or after a command name of letters, a blank is stored
// in its place, so that the name stays apart from whatever follows the text
// where it is used: "{\b}" is stored as "\b ", "{ \b }" as " \b ", "{a\}b}"
// as "a\ ".  A control symbol such as "\$" or "\\" gets no blank, since a
// blank after it would be text.  A "%" that does not follow a backslash
// starts a comment: it and the rest of its line are dropped (a blank takes
// its place after a command name, which the comment ended).
bool remplir(Unfurl& u, int k, TextTable& table) {
  table.Begin(k);
  int depth = 1;
  NameState state = NameState::kText;
  for (;;) {
    const Char ch = proch_caract(u);
    if (ch.end()) return false;
    if (ch.category == kComment && state != NameState::kAfterBackslash) {
      test_pct(u, ch);
      if (state == NameState::kInLetters && !table.Add(k, ' ')) Overflow(u, table);
      state = NameState::kText;
      continue;
    }
    if (ch.category == kOpenBrace) depth += 1;
    if (ch.category == kCloseBrace) depth -= 1;
    if (depth == 0) {
      if (state != NameState::kText && !table.Add(k, ' ')) Overflow(u, table);
      return true;
    }
    if (!table.Add(k, ch.c)) Overflow(u, table);
    state = NextState(state, ch);
  }
}

void StoreText(Unfurl& u, int k, TextTable& table, std::string_view text) {
  table.Begin(k);
  for (const char c : text) {
    if (!table.Add(k, c)) Overflow(u, table);
  }
}
