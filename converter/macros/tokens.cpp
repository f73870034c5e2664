/*
 * Reads the input token by token and joins token texts so that they split the same way when read
 * again. Next wraps ReadToken, which hands a backslash on to ControlSequence; state_ carries over
 * from token to token whether a blank counts or is dropped and whether a line end means \par.
 * TakeCharactersUpTo and AppendCharacters take plain runs past that path, so they keep the record
 * up to date themselves. GiveBack undoes the record of one token, the last that Next read.
 */
#include "macros/tokens.h"

#include "core/text.h"

namespace {

bool IsNameByte(int c, bool at_letter) { return IsAsciiLetter(c) || (at_letter && c == '@'); }

struct NameBytes {
  bool is[256] = {};
  constexpr NameBytes(bool at_letter) {
    for (int c = 'a'; c <= 'z'; ++c) is[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) is[c] = true;
    if (at_letter) is[static_cast<unsigned char>('@')] = true;
  }
};
constexpr NameBytes kLetters(false);
constexpr NameBytes kLettersAndAt(true);

// The bytes after the first of a UTF-8 character.
struct ContinuationBytes {
  bool is[256] = {};
  constexpr ContinuationBytes() {
    for (int c = 0x80; c < 0xC0; ++c) is[c] = true;
  }
};
constexpr ContinuationBytes kContinuation;

// Bytes that are character tokens each, whatever stands around them.  The
// zero byte is none, as InputSource::take_run requires.
struct CharacterBytes {
  bool is[256] = {};
  constexpr CharacterBytes() {
    for (int c = 1; c < 256; ++c) is[c] = true;
    for (char c : "\\{}% \t\n\r") is[static_cast<unsigned char>(c)] = false;
  }
};
constexpr CharacterBytes kCharacters;

// The character just read, with the rest of its UTF-8 sequence.
std::string CharacterText(InputSource& in, int c) {
  // A byte below 0xC0 stands alone. For a lead byte, take_run gives the run from the byte already
  // read, so 0xC3 0xA9 comes back with n = 2.
  if (c < 0xC0) return std::string(1, static_cast<char>(c));
  size_t n;
  const char* start = in.take_run(kContinuation.is, false, &n);
  return std::string(start, n);
}

// Here @ counts as a letter whatever the text's setting, so a blank parts \foo from a following @
// even where the two would not run together.
bool StartsWithNameByte(std::string_view text) {
  return !text.empty() && IsNameByte(static_cast<unsigned char>(text[0]), true);
}

}  // namespace

Token TokenReader::Next() {
  Token token = ReadToken();
  if (record_ != nullptr) {
    // Marked before the append, so that GiveBack also takes off a separating blank that
    // AppendToken put in.
    record_mark_ = record_->size();
    AppendToken(*record_, token);
  }
  return token;
}

Token TokenReader::ReadToken() {
  for (;;) {
    // Blanks are skipped after a control word of the same text only: a
    // pushed text ends with a whole token.
    if (state_ == State::kSkipBlanks && q_.fTex.at_end() && q_.fTex.depth() > 0) state_ = State::kMidLine;
    const int c = q_.fTex.get();
    switch (c) {
      case kEnd:
        return {TokenKind::kEnd, ""};
      case '\n':
        ++q_.linenumber;
        q_.InputLineEmpty = 1;
        // The state stays kNewLine, so a second empty line gives a second \par.
        if (state_ == State::kNewLine) return {TokenKind::kPar, "\\par"};
        if (state_ == State::kMidLine) {
          state_ = State::kNewLine;
          return {TokenKind::kSpace, " "};
        }
        // After a control word the line end gives no blank, yet an empty line after it is still
        // read as \par.
        state_ = State::kNewLine;
        continue;
      case ' ': case '\t':
        if (state_ == State::kMidLine) {
          state_ = State::kSkipBlanks;
          return {TokenKind::kSpace, " "};
        }
        // The state is kept, so a line that holds nothing but blanks still counts as empty.
        continue;
      case '%':
        // The comment and its line end; the next line starts afresh.
        for (;;) {
          const int d = q_.fTex.get();
          if (d == kEnd) return {TokenKind::kEnd, ""};
          if (d == '\n') {
            ++q_.linenumber;
            q_.InputLineEmpty = 1;
            break;
          }
        }
        state_ = State::kNewLine;
        continue;
      case '\\':
        return ControlSequence();
      case '{':
        state_ = State::kMidLine;
        return {TokenKind::kBeginGroup, "{"};
      case '}':
        state_ = State::kMidLine;
        return {TokenKind::kEndGroup, "}"};
      default:
        state_ = State::kMidLine;
        return {TokenKind::kChar, CharacterText(q_.fTex, c)};
    }
  }
}

Token TokenReader::ControlSequence() {
  const bool at_letter = q_.fTex.at_letter();
  const int c = q_.fTex.get();
  if (c == kEnd) {
    state_ = State::kMidLine;
    return {TokenKind::kChar, "\\"};
  }
  if (IsNameByte(c, at_letter)) {
    // The name ends where the text that holds it ends: a pushed text is
    // made of whole tokens.
    size_t n;
    const char* start = q_.fTex.take_run(at_letter ? kLettersAndAt.is : kLetters.is, false, &n);
    state_ = State::kSkipBlanks;
    Token token{TokenKind::kControlWord, "\\"};
    token.text.append(start, n);
    return token;
  }
  if (c == '\n') {
    // A backslash at the end of a line is a control space.
    ++q_.linenumber;
    q_.InputLineEmpty = 1;
    state_ = State::kNewLine;
    return {TokenKind::kControlSymbol, "\\ "};
  }
  // Blanks after a control space are dropped as after a word; after any other symbol, such as \%,
  // the next blank counts.
  state_ = c == ' ' ? State::kSkipBlanks : State::kMidLine;
  return {TokenKind::kControlSymbol, "\\" + CharacterText(q_.fTex, c)};
}

// Works in kMidLine only, since in the other states leading blanks would have to be dropped first.
// The stop byte is tested before the table, so it may be a brace: with "ab c}d" unread and '}' as
// stop, text gets "ab c", the record "ab c}", and 5 bytes are skipped.
bool TokenReader::TakeCharactersUpTo(char stop, std::string& text) {
  if (state_ != State::kMidLine) return false;
  const std::string_view rest = q_.fTex.unread();
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == stop) {
      const std::string_view characters = rest.substr(0, i);
      AppendText(text, characters);
      if (record_ != nullptr) {
        record_mark_ = record_->size();
        AppendText(*record_, rest.substr(0, i + 1));
      }
      q_.fTex.skip(i + 1);
      return true;
    }
    // A single blank passes if the byte after it can be seen and is no blank; one that ends the
    // text is left to Next, as more blanks may follow in the text beneath.
    if (!kCharacters.is[static_cast<unsigned char>(c)] && !(c == ' ' && i + 1 < rest.size() && rest[i + 1] != ' ')) {
      return false;
    }
  }
  return false;
}

// The first byte is read because take_run starts its run at the byte last read. Plain appends do,
// as the character token before the run leaves no control word to part from. The record mark is
// not moved, so GiveBack must wait for another Next.
void TokenReader::AppendCharacters(std::string& text) {
  if (!q_.fTex.next_is(kCharacters.is)) return;
  q_.fTex.get();
  size_t n;
  const char* run = q_.fTex.take_run(kCharacters.is, false, &n);
  text.append(run, n);
  if (record_ != nullptr) record_->append(run, n);
}

Token TokenReader::NextNonBlank() {
  for (;;) {
    Token token = Next();
    if (token.kind != TokenKind::kSpace) return token;
  }
}

// A line end goes back as " " or \par, without its line feed, so the line is not counted twice.
void TokenReader::GiveBack(const Token& token) {
  if (token.kind == TokenKind::kEnd) return;
  if (record_ != nullptr) record_->resize(record_mark_);
  q_.fTex.push(token.text, q_.fTex.at_letter(), 0);
}

// Stops at a line feed and puts it back, so that whoever reads on still sees the line end.
void TokenReader::SkipBlanksOwed() {
  if (state_ != State::kSkipBlanks) return;
  for (;;) {
    const int c = q_.fTex.get();
    if (c == ' ' || c == '\t') continue;
    if (c != kEnd) q_.fTex.unget();
    return;
  }
}

// An odd number of backslashes before the letters makes a control word: \\foo is an escaped
// backslash and plain letters, \\\foo ends with the word \foo.
bool EndsWithControlWord(const std::string& text) {
  size_t i = text.size();
  while (i > 0 && IsNameByte(static_cast<unsigned char>(text[i - 1]), true)) --i;
  if (i == text.size()) return false;
  size_t backslashes = 0;
  while (i > 0 && text[i - 1] == '\\') {
    --i;
    ++backslashes;
  }
  return backslashes % 2 == 1;
}

void AppendText(std::string& text, std::string_view tokens) {
  if (StartsWithNameByte(tokens) && EndsWithControlWord(text)) text += ' ';
  text += tokens;
}

void AppendToken(std::string& text, const Token& token) { AppendText(text, token.text); }

void AppendTokenAfter(std::string& text, const Token& token, bool& after_control_word) {
  if (after_control_word && StartsWithNameByte(token.text)) text += ' ';
  text += token.text;
  after_control_word = EndsWithControlWord(token.text);
}

// The size test keeps out the control symbol \@, whose name is the single @.
bool IsInternalName(const std::string& name) {
  return name.size() > 1 && name.find('@') != std::string::npos;
}

std::vector<BodyCommand> BodyCommands(const std::string& body, bool at_letter) {
  static const char* const kDefining[] = {"def", "gdef", "edef", "xdef", "let", "newcommand",
                                          "renewcommand", "providecommand", "DeclareRobustCommand"};
  std::vector<BodyCommand> commands;
  bool defines_next = false;  // the next control word is a name being defined
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') {
      // A brace or blank may stand between the defining command and the name, as in
      // \newcommand{\foo}; other characters end the wait.
      if (body[i] != '{' && body[i] != ' ') defines_next = false;
      continue;
    }
    size_t end = i + 1;
    while (end < body.size() && IsNameByte(static_cast<unsigned char>(body[end]), at_letter)) ++end;
    if (end == i + 1) {
      // The symbol's character is stepped over, so the second backslash of \\foo does not begin a
      // name.
      ++i;  // a control symbol
      defines_next = false;
      continue;
    }
    std::string name = body.substr(i + 1, end - i - 1);
    i = end - 1;
    const bool defined = defines_next;
    defines_next = false;
    // A name being defined does not itself define: in \let\def\x, def is marked as defined and x
    // as a call.
    for (const char* d : kDefining) defines_next = defines_next || (!defined && name == d);
    commands.push_back({std::move(name), defined});
  }
  return commands;
}
