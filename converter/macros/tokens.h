// The input read as TeX reads it where a macro is defined or called: one
// token at a time (a control word with the blanks after it, a control
// symbol, a brace, a character, one blank for a run of blanks and a line
// end, \par for an empty line), comments dropped.  The text of tokens joined
// by AppendToken holds no line end, so an expansion read again counts no
// lines: the line numbers of messages stay those of the document.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"

enum class TokenKind { kEnd, kChar, kControlWord, kControlSymbol, kBeginGroup, kEndGroup, kSpace, kPar };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // "\name", "\x", one character (a whole UTF-8 one), "{", "}", " ", "\par"
};

class TokenReader {
 public:
  // Where the reader starts: inside a line, after a control word (blanks
  // skipped), or at the start of a line (an empty line is \par).
  enum class State { kMidLine, kSkipBlanks, kNewLine };

  TokenReader(CoreState& q, State start) : q_(q), state_(start) {}

  // The next token; kEnd at the end of the input.  Every line feed read is
  // counted.
  Token Next();
  // The next token that is no blank.
  Token NextNonBlank();
  // Where the text being read holds, before anything that TeX reads as more
  // than characters (a backslash, a brace, a comment, a line end, a tab, two
  // blanks), the byte `stop`: appends the characters before it, reads it
  // too, and gives true.  Else reads nothing.  The plain text of most
  // arguments is so taken at once.
  bool TakeCharactersUpTo(char stop, std::string& text);
  // After a character token: appends the characters that follow it in the
  // text being read, up to the next blank, brace, backslash, comment or line
  // end, as tokens read one by one would append them (a long argument is
  // read a run at a time).
  void AppendCharacters(std::string& text);
  // Puts the token back in front of the input, to be read again.
  void GiveBack(const Token& token);
  // The blanks that TeX would skip after the last token read are skipped in
  // the input too (after a control word), so that what follows reads on as TeX reads it.
  void SkipBlanksOwed();
  // After an expansion was pushed: its first token is read as it stands.
  void set_state(State state) { state_ = state; }
  // While `into` is set, the text of every token read is appended to it (a
  // token given back is taken off again), so that a call that turns out not
  // to match can be given back whole.
  void Record(std::string* into) { record_ = into; }

 private:
  Token ReadToken();
  Token ControlSequence();
  CoreState& q_;
  State state_;
  std::string* record_ = nullptr;
  size_t record_mark_ = 0;  // the record's size before the last token
};

// Appends the token's text.  A blank goes between a control word and a
// letter after it, so that the two stay apart when the text is read again.
void AppendToken(std::string& text, const Token& token);
// As AppendToken, for a text that tokens alone build: `after_control_word`
// says whether the token appended last was a control word, and is updated.
// A loop that appends many tokens uses it rather than look back along the
// text, which a long run of letters makes cost the whole run every time.
void AppendTokenAfter(std::string& text, const Token& token, bool& after_control_word);
// Appends a text made of tokens, as AppendToken would append them one by one.
void AppendText(std::string& text, std::string_view tokens);
// Whether `text` ends with a control word (a backslash and letters, the
// backslash itself not escaped); @ counts as a letter.
bool EndsWithControlWord(const std::string& text);
// The names of a body's control words (@ among their letters where the body
// was defined after \makeatletter), and whether each is one that a \def,
// \let or \newcommand in the body defines rather than calls.
struct BodyCommand {
  std::string name;
  bool defined;
};
std::vector<BodyCommand> BodyCommands(const std::string& body, bool at_letter);
// Whether a name is one of LaTeX's internal ones (\@title, \z@).
bool IsInternalName(const std::string& name);
