#include "expansion.h"

#include <string_view>

#include "definitions.h"
#include "messages.h"
#include "output_line.h"
#include "reader.h"
#include "state.h"

namespace {

constexpr int kArguments = 9;
constexpr size_t kTextArgSize = 700;
constexpr size_t kMaxUnknown = 500;
// A macro whose expansion calls it again without reading input is stopped
// once the expansions made since the last input line hold this many
// characters; the text of a document's line expands to far fewer.
constexpr unsigned long kMaxExpandedPerLine = 1000000;

// One-character commands copied as they stand, without a report.
constexpr std::string_view kKeptSymbols = " $%#&~_^='\"{}(),;:!";

enum class Layout { kPar, kEmptyLine, kBegin, kEnd, kLatexonly, kEndlatexonly, kIndex, kVerb,
                    kItem, kOther };

struct LayoutRow {
  std::string_view name;
  Layout layout;
};

const LayoutRow kLayouts[] = {
    {"\\par",               Layout::kPar},
    {"\\THISisanEMPTYline", Layout::kEmptyLine},
    {"\\begin",             Layout::kBegin},
    {"\\end",               Layout::kEnd},
    {"\\latexonly",         Layout::kLatexonly},
    {"\\endlatexonly",      Layout::kEndlatexonly},
    {"\\index",             Layout::kIndex},
    {"\\verb",              Layout::kVerb},
    {"\\item",              Layout::kItem},
};

Layout LayoutOf(std::string_view name) {
  for (const LayoutRow& row : kLayouts) {
    if (row.name == name) return row.layout;
  }
  return Layout::kOther;
}


// A "}" ends the line after the first argument of \begin or \end: the
// counter stood at 2 inside that argument.
void CloseBrace(Unfurl& u, int& counter) {
  if (counter == 0) return;
  counter -= 1;
  if (counter == 1) {
    put_line(u);
    counter = 0;
  }
}

// Each distinct command that is not a user macro is reported once.
void Report(Unfurl& u, const std::string& name) {
  ExpansionState& l = u.loop;
  if (l.reported.count(name) != 0) return;
  if (l.nominc.size() >= kMaxUnknown) {
    Fail(u.con, {Text("More than "), Number(kMaxUnknown), Text(" unknown keywords. Abort!")});
  }
  l.nominc.push_back(name);
  l.reported.insert(name);
  Tell(u.con, {Number(static_cast<long>(l.nominc.size())), Text("-th unknown keyword found: '"),
              Text(name), Text("'")});
}

void WriteLineIfText(Unfurl& u) {
  if (HoldsText(u)) put_line(u);
}

// The name of a command that is not a user macro, with a blank after a name
// of letters: put_ch drops the blank again before a brace or any other
// character that cannot continue the name, so it only ever keeps a letter
// that follows from being joined to the name.
void PutName(Unfurl& u, const std::string& name, int word) {
  put_ch(u, name);
  if (word == 1) put_ch(u, " ");
}

// Copies a command that is not a user macro, placing the layout commands.
void PassThrough(Unfurl& u, const std::string& keyword, int word) {
  ExpansionState& l = u.loop;
  const std::string name = keyword.substr(0, trimlen(keyword));
  Report(u, name);
  switch (LayoutOf(name)) {
    case Layout::kPar:
      if (LineUnwritten(u)) put_line(u);
      put_ch(u, name);
      put_line(u);
      l.attbegin = l.attend = 0;
      break;
    case Layout::kEmptyLine:
      put_line(u);  // the pending text, then an empty line
      put_line(u);
      l.attbegin = l.attend = 0;
      break;
    case Layout::kBegin:
      StartLine(u);
      PutName(u, name, word);
      l.attbegin = 1;
      l.attend = 0;
      break;
    case Layout::kEnd:
      StartLine(u);
      PutName(u, name, word);
      l.attend = 1;
      l.attbegin = 0;
      break;
    case Layout::kLatexonly:
      WriteLineIfText(u);
      PutName(u, name, word);
      l.dans_latexonly = 1;
      break;
    case Layout::kEndlatexonly:
      WriteLineIfText(u);
      PutName(u, name, word);
      l.dans_latexonly = 0;
      break;
    case Layout::kIndex:
      WriteLineIfText(u);
      PutName(u, name, word);
      break;
    case Layout::kVerb:
      PutName(u, name, word);
      break;
    case Layout::kItem:
      WriteLineIfText(u);
      PutName(u, name, word);
      l.attbegin = l.attend = 0;
      break;
    case Layout::kOther:
      PutName(u, name, word);
      l.attbegin = l.attend = 0;
      break;
  }
}

void GuardExpansion(Unfurl& u, const std::string& name, size_t length) {
  ExpansionState& l = u.loop;
  if (l.counted_at_line != u.reader.lines_read) {
    l.counted_at_line = u.reader.lines_read;
    l.expanded = 0;
  }
  l.expanded += length;
  if (l.expanded > kMaxExpandedPerLine) {
    Fail(u.con, {Text("endless expansion of "), Text(name), Text(": more than"),
                 Number(static_cast<long>(kMaxExpandedPerLine)),
                 Text(" characters from one input line")});
  }
}

// Reads argument i of a call: a braced text, a command name, or one
// character.  False at the end of input.
bool ReadArgument(Unfurl& u, int i, const std::string& macro) {
  TextTable& args = u.loop.text_arg;
  Char ch = proch_caract(u);
  while (ch.category == kBlank || test_pct(u, ch)) ch = proch_caract(u);
  if (ch.end()) return false;
  if (ch.category == kOpenBrace) {
    if (!remplir(u, i, args)) {
      Fail(u.con, {Text("missing } before the end of input in "), Field(macro, kNameLength)});
    }
  } else if (ch.category == kEscape) {
    // Stored as it stands, a name of letters with a blank after it; read
    // through remplir, "\{" or "\}" would count as a brace.
    std::string name;
    const int word = get_keyword(u, name);
    StoreText(u, i, args, word == 1 ? name + " " : name);
  } else {
    insert(u, "}");
    insert(u, std::string_view(&ch.c, 1));
    return remplir(u, i, args);  // the pushed brace ends it
  }
  return true;
}

// Builds the expansion: the body with "#n" replaced by argument n.
void BuildExpansion(Unfurl& u, std::string_view body) {
  ExpansionState& l = u.loop;
  bool parameter = false;
  for (const char c : body) {
    const int category = cat(c);
    if (category == kHash) {
      parameter = true;
    } else if (category == kDigit && parameter) {
      l.chaine_com.append(l.text_arg.Get(c - '0'));
      parameter = false;
    } else {
      l.chaine_com += c;
    }
  }
}

// Replaces a call of entry j by its expansion, pushed back to be read again
// so that the macros in it are expanded in their turn.
void ExpandCall(Unfurl& u, int j) {
  const Keyword entry = u.store.motcle[j];
  // Cleared at every call: a parameter that the macro does not have gives
  // an empty text, never an argument of an earlier call.
  u.loop.text_arg.Clear();
  for (int i = 1; i <= entry.nbarg; ++i) {
    if (!ReadArgument(u, i, entry.mot)) return;
  }
  ExpansionState& l = u.loop;
  BuildExpansion(u, u.store.tabcar.Get(j));
  // Each call counts one more than its text, so that no call is free.
  GuardExpansion(u, entry.mot, l.chaine_com.size() + 1);
  if (!l.chaine_com.empty()) insert(u, l.chaine_com);
  l.chaine_com.clear();
}

void DoCommand(Unfurl& u) {
  u.loop.pasblanc = 1;
  std::string name;
  const int word = get_keyword(u, name);
  if (name.size() == 1) {  // the input ended right after the backslash
    put_ch(u, name);
    return;
  }
  if (word == 0) {
    if (name[1] == '-') return;  // a hyphenation hint is dropped
    if (kKeptSymbols.find(name[1]) != std::string_view::npos) {
      put_ch(u, name);
      return;
    }
  }
  if (name == "\\newcommand" || name == "\\renewcommand") {
    ReadDefinition(u, 1);
  } else if (name == "\\def") {
    ReadDefinition(u, 0);
  } else if (const int j = LookUp(u.store, name)) {
    ExpandCall(u, j);
  } else {
    PassThrough(u, name, word);
    u.loop.pasblanc = 0;
  }
}

}  // namespace

ExpansionState::ExpansionState() : text_arg(kArguments, kTextArgSize) {}

void init_stocker(Unfurl& u) {
  ResetStore(u.store);
  u.loop.chaine_com.clear();
  init_line(u);
  u.line.nblanc = 99;  // no empty line before the first line of text
}

void stocker(Unfurl& u) {
  ExpansionState& l = u.loop;
  Tell(u.con, {Text(kUnfurlVersion)});
  u.reader.premier = 1;
  l.chaine_com.clear();
  l.nominc.clear();
  l.reported.clear();
  u.reader.pile.clear();
  l.accolade = l.attbegin = l.attend = l.dans_latexonly = 0;
  l.pasblanc = 1;
  init_line(u);
  for (;;) {
    const Char ch = proch_caract(u);
    if (ch.end()) return;
    if (test_pct(u, ch)) continue;
    switch (ch.category) {
      case kBlank:
        if (l.pasblanc == 1) {
          put_ch(u, " ");
          l.pasblanc = 0;
        }
        break;
      case kPair: {
        std::string pair(1, ch.c);
        const Char next = proch_caract(u);
        if (!next.end()) pair += next.c;
        put_ch(u, pair);
        break;
      }
      case kOpenBrace:
        put_ch(u, "{");
        l.pasblanc = 1;
        if (l.attbegin != 0) l.attbegin += 1;
        if (l.attend != 0) l.attend += 1;
        break;
      case kCloseBrace:
        put_ch(u, "}");
        l.pasblanc = 1;
        CloseBrace(u, l.attbegin);
        CloseBrace(u, l.attend);
        break;
      case kEscape:
        DoCommand(u);
        break;
      default: {
        // The plain characters that follow go with it, in one piece.
        std::string& run = l.plain_run;
        run.assign(1, ch.c);
        if (IsPlain(ch.category)) TakePlainRun(u, run);
        put_ch(u, run);
        l.pasblanc = 1;
        break;
      }
    }
  }
}
