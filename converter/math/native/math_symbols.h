// The symbol table of the math reader: every command of LaTeX's base and
// amssymb symbol tables as its Unicode character, the named functions, the
// large operators, the delimiters and the accents.  The tables themselves
// are data in math_symbols.cpp, one row a command.
#pragma once
#include <string_view>

#include "math/native/math_tree.h"

// A symbol: \alpha, \leq, \infty, and the characters that math sets as
// operators.
struct MathSymbol {
  const char* name;  // without the backslash
  const char* text;  // its characters, UTF-8
  RunClass run;
  bool upright;      // uppercase Greek, which math sets upright
};

// \sum, \int, \bigcup ...: set larger, with limits.
struct LargeOperator {
  const char* name;
  const char* text;
  bool limits_under;  // displayed with the limits under and over it (not \int)
};

// \sin, \log, \max ...: names set upright.
struct FunctionName {
  const char* name;
  const char* text;
  bool limits_under;  // \lim, \max ...: in a display the subscript goes under it
};

// What an accent command makes of its argument.
enum class AccentForm : uint8_t {
  kAccent,      // a combining character over the base
  kBarOver,     // \overline
  kBarUnder,    // \underline
  kBraceOver,   // \overbrace: its label is the superscript that follows
  kBraceUnder,  // \underbrace: its label is the subscript that follows
  kArrowOver,   // \overleftarrow: the arrow as a limit over the base
  kArrowUnder,  // \underrightarrow
};

struct MathAccent {
  const char* name;
  const char* text;  // the combining character, brace or arrow
  AccentForm form;
};

// What a command name (without its backslash) is in the tables: a
// symbol, a large operator, a function name or an accent (one of them, the
// others null); null for a name none of them holds.  One lookup serves all
// four tables, as every command of every formula is looked up.
struct MathEntry {
  const MathSymbol* symbol = nullptr;
  const LargeOperator* large_operator = nullptr;
  const FunctionName* function = nullptr;
  const MathAccent* accent = nullptr;
};
const MathEntry* FindMathEntry(std::string_view name);

// The delimiter that \left, \right, \middle and \big take: `name` is the
// command's name with its backslash ("\\langle", "\\{") or the character
// ("(", "|", "."); the result is the delimiter's characters, "" for ".".
// False for what is no delimiter.
bool FindDelimiter(std::string_view name, std::string_view& text);

// The run class of a character the source writes directly (+, =, (, ...);
// kOrdinary for a letter or anything else.
RunClass ClassOfCharacter(char c);
