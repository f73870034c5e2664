/*
 * Answers yes-or-no questions about how StarMath would read a piece of a formula, so that the
 * caller can pick another form for it. The word tests look a run of letters up in two sets built
 * once from constant tables, and the character and operator tests are plain comparisons. The
 * functions share no changing state and can be called in any order. A text they don't recognise
 * gives false, which means that it needs no special form.
 */
#include "math/native/libreoffice_forms.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// clang-format off
// The words of StarMath's language that a run of letters could spell.
const char* const kKeywords[] = {
  "abs", "acute", "aleph", "alignb", "alignc", "alignl", "alignm", "alignr", "alignt", "and",
  "approx", "arccos", "arccot", "arcosh", "arcoth", "arcsin", "arctan", "arsinh", "artanh",
  "backepsilon", "bar", "binom", "black", "blue", "bold", "boper", "breve", "bslash", "cdot",
  "check", "circ", "circle", "color", "coprod", "cos", "cosh", "cot", "coth", "csub", "csup",
  "cyan", "dddot", "ddot", "def", "div", "divides", "dlarrow", "dlrarrow", "dot", "dotsaxis",
  "dotsdiag", "dotsdown", "dotslow", "dotsup", "dotsvert", "downarrow", "drarrow", "emptyset",
  "equiv", "evaluate", "exists", "exp", "fact", "fixed", "font", "forall", "fourier", "frac",
  "from", "func", "ge", "geslant", "gg", "grave", "green", "gt", "hadd", "hat", "hbar", "hex",
  "iiint", "iint", "im", "in", "infinity", "infty", "int", "intersection", "ital", "italic",
  "lambdabar", "langle", "laplace", "lbrace", "lceil", "ldbracket", "ldline", "le", "left",
  "leftarrow", "leslant", "lfloor", "lim", "liminf", "limsup", "lint", "ll", "lline", "llint",
  "lllint", "ln", "log", "lsub", "lsup", "lt", "magenta", "matrix", "minusplus", "mline", "nabla",
  "nbold", "ndivides", "neg", "neq", "newline", "ni", "nitalic", "none", "nospace", "notexists",
  "notin", "nroot", "nsubset", "nsubseteq", "nsupset", "nsupseteq", "odivide", "odot", "ominus",
  "oper", "oplus", "or", "ortho", "otimes", "over", "overbrace", "overline", "overstrike",
  "owns", "parallel", "partial", "phantom", "plusminus", "prec", "preccurlyeq", "precsim",
  "prod", "prop", "rangle", "rbrace", "rceil", "rdbracket", "rdline", "re", "red", "rfloor",
  "right", "rightarrow", "rline", "rsub", "rsup", "sans", "serif", "setC", "setN", "setQ",
  "setR", "setZ", "setminus", "setquotient", "sim", "simeq", "sin", "sinh", "size", "slash",
  "sqrt", "stack", "sub", "subset", "subseteq", "succ", "succcurlyeq", "succsim", "sum", "sup",
  "supset", "supseteq", "tan", "tanh", "tilde", "times", "to", "toward", "transl", "transr",
  "underbrace", "underline", "union", "uoper", "uparrow", "vec", "wideslash", "widebslash",
  "widehat", "wideharpoon", "widetilde", "widevec", "wp", "yellow", "ne", "nni", "infinite",
  "gray", "lime", "maroon", "navy", "olive", "purple", "silver", "teal", "coral", "midnight",
  "crimson", "violet", "orange", "orangered", "seagreen", "indigo", "hotpink", "lavender",
  "rgb", "rgba", "aqua", "fuchsia", "intd", "Re", "Im",
};
// clang-format on

const std::unordered_set<std::string_view> kKeywordSet(std::begin(kKeywords), std::end(kKeywords));

// Each name here also stands in kKeywords, so "sin" passes both word tests. A caller that treats
// functions differently from other keywords has to ask IsStarMathFunction as well.
const std::unordered_set<std::string_view> kFunctions = {
    "sin",    "cos",    "tan",    "cot",    "sinh",   "cosh",   "tanh",   "coth",
    "arcsin", "arccos", "arctan", "arccot", "arsinh", "arcosh", "artanh", "arcoth",
    "ln",     "log",    "exp",    "lim",    "liminf", "limsup",
};

}  // namespace

bool IsStarMathKeyword(std::string_view letters) {
  // A single letter is an ordinary variable, and an empty text is no word.
  if (letters.size() < 2) return false;
  // StarMath reads its keywords without regard to case.
  std::string lower(letters);
  // Only A to Z are folded, by arithmetic and not by locale, so the bytes of a UTF-8 letter pass
  // through unchanged.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (kKeywordSet.count(lower) != 0) return true;
  // The table has entries with capitals, such as "setC" and "Re", which the lowered text can't
  // match: "setC" becomes "setc". The second lookup finds them as they are spelled.
  return kKeywordSet.count(letters) != 0;
}

// Case counts here, unlike in the keyword test: "Sin" is no function, though it is still a
// keyword.
bool IsStarMathFunction(std::string_view name) { return kFunctions.count(name) != 0; }

// Brackets and the relations = < > are not in this list; the two operand tests below deal with the
// relations.
bool StarMathMisreads(uint32_t code) {
  switch (code) {
    case '|': case '#': case '&': case '^': case '_': case '"': case '%':
    case '~': case '`': case '$': case '@':
      return true;
    default:
      return false;
  }
}

// Only a text of exactly one byte can match, so "<=" or a relation outside ASCII gives false. The
// ! is here and not in the next test because a factorial follows its operand.
bool NeedsOperandBefore(std::string_view text) {
  if (text.size() != 1) return false;
  const char c = text[0];
  return c == '=' || c == '<' || c == '>' || c == '/' || c == '!';
}

// + and - are here but not in the test above, since as signs they may open a formula: "-x" is
// complete, "x-" is not.
bool NeedsOperandAfter(std::string_view text) {
  if (text.size() != 1) return false;
  const char c = text[0];
  return c == '=' || c == '<' || c == '>' || c == '/' || c == '+' || c == '-';
}
