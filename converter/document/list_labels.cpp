/*
 * Turns the LaTeX of an item label into a counter style with text before and after it, and turns
 * labels and numbers into characters and RTF. LabelReader walks the LaTeX once from left to right:
 * what it reads goes to the text before the counter until a counter command is met, and to the
 * text after it from then on. The enumerate short form is first rewritten with a full counter
 * command and then goes through the same reader. Texts stay code points throughout; only RtfText
 * makes escaped RTF of them.
 */
#include "document/list_labels.h"

#include <algorithm>
#include <cstring>

#include "core/level_codes.h"
#include "core/text.h"
#include "core/utf8.h"

namespace {

// The symbols that labels are drawn with, by the name of the command that
// writes them in text or in math.
struct LabelSymbol {
  const char* name;
  char32_t code;
};
// Names stand without their backslash and are compared whole, so \dag does not match \dagger. The
// one-character entries at the end serve the escaped characters: Command reads \# as the name "#".
constexpr LabelSymbol kLabelSymbols[] = {
    {"textbullet", 0x2022},        {"bullet", 0x2022},
    {"textopenbullet", 0x25E6},    {"circ", 0x25E6},
    {"textperiodcentered", 0x00B7}, {"cdot", 0x00B7},
    {"textasteriskcentered", 0x2217}, {"ast", 0x2217},
    {"star", 0x22C6},              {"bigstar", 0x2605},
    {"diamond", 0x22C4},           {"diamondsuit", 0x2662},
    {"triangleright", 0x25B7},     {"blacktriangleright", 0x25B6},
    {"rightarrow", 0x2192},        {"to", 0x2192},
    {"Rightarrow", 0x21D2},        {"checkmark", 0x2713},
    {"textendash", 0x2013},        {"textemdash", 0x2014},
    {"S", 0x00A7},                 {"P", 0x00B6},
    {"dag", 0x2020},               {"textdagger", 0x2020},
    {"ddag", 0x2021},              {"textdaggerdbl", 0x2021},
    {"blacksquare", 0x25A0},       {"square", 0x25A1},
    {"Box", 0x25A1},               {"heartsuit", 0x2661},
    {"spadesuit", 0x2660},         {"clubsuit", 0x2663},
    {"ldots", 0x2026},             {"dots", 0x2026},
    {"textgreater", '>'},          {"textless", '<'},
    {"textbar", '|'},              {"textasciitilde", '~'},
    {"minus", 0x2212},             {"#", '#'},
    {"%", '%'},                    {"&", '&'},
    {"_", '_'},                    {"{", '{'},
    {"}", '}'},                    {"$", '$'},
};

// pifont's \ding{n}: the few dingbats lists are drawn with.
struct Dingbat {
  int number;
  char32_t code;
};
// A number that is not listed here writes nothing into the label.
constexpr Dingbat kDingbats[] = {
    {42, 0x261B}, {43, 0x261E}, {51, 0x2713}, {52, 0x2714}, {55, 0x2717}, {56, 0x2718},
    {72, 0x2605}, {108, 0x25CF}, {110, 0x25A0}, {113, 0x2751}, {115, 0x25B2}, {117, 0x25C6},
    {118, 0x2756}, {212, 0x2794}, {220, 0x279C}, {226, 0x27A2},
};

// The counter styles by the name of their command (\arabic* and
// \arabic{enumi} alike), and the default style of each \theenumN.
struct CounterName {
  const char* name;
  CounterStyle style;
};
constexpr CounterName kCounterNames[] = {
    {"arabic", CounterStyle::kArabic},     {"alph", CounterStyle::kAlph},
    {"Alph", CounterStyle::kAlphUpper},    {"roman", CounterStyle::kRoman},
    {"Roman", CounterStyle::kRomanUpper},  {"theenumi", CounterStyle::kArabic},
    {"theenumii", CounterStyle::kAlph},    {"theenumiii", CounterStyle::kRoman},
    {"theenumiv", CounterStyle::kAlphUpper},
};

// Commands whose first argument is no text of the label.
constexpr const char* kArgumentDropped[] = {"color", "textcolor", "hspace", "hspace*", "vspace",
                                            "label", "setlength", "rule", "kern", "hskip"};

const char* const kBoldCommands[] = {"textbf", "bfseries", "bf", "bm", "boldmath", "mathbf"};
const char* const kItalicCommands[] = {"textit", "emph", "itshape", "it", "textsl", "slshape", "sl"};

template <size_t N>
bool Among(const char* const (&names)[N], const std::string& name) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Reads a label's LaTeX into a LabelFormat: text before the counter, the
// counter, text after it.
class LabelReader {
 public:
  explicit LabelReader(const std::string& latex) : text_(latex) {}

  // For one use per reader, since the position and the flags are not reset. Without a counter the
  // whole text has gone into `before`, and the style is set to a bullet here.
  LabelFormat Read() {
    Group(std::string::npos);
    format_.style = counter_found_ ? format_.style : CounterStyle::kBullet;
    return format_;
  }

 private:
  // The side of the counter that text goes to. It changes when Counter sets counter_found_, so
  // "(\alph*)" puts "(" into `before` and ")" into `after`.
  std::u32string& Out() { return counter_found_ ? format_.after : format_.before; }

  // Reads up to `end` (a closing brace's position, or npos for the rest).
  void Group(size_t end) {
    while (pos_ < text_.size() && pos_ != end) {
      const char c = text_[pos_];
      if (c == '\\') {
        Command();
      } else if (c == '{') {
        Braced();
      } else if (c == '}') {
        ++pos_;  // a stray brace
      } else if (c == '$') {
        ++pos_;
        math_ = !math_;
      } else if (c == '~') {
        ++pos_;
        Out() += U'\u00A0';
      } else if (c == '-' && !math_) {
        Dashes();
      } else if (c == '-' && math_) {
        ++pos_;
        // In math a hyphen is a minus sign, and each one counts by itself; the joining into en and
        // em dashes is for text only.
        Out() += U'\u2212';
      } else if (static_cast<unsigned char>(c) < ' ') {
        ++pos_;
        // Line ends, tabs and other control characters become one blank, and none at the start of
        // a text or after another blank.
        if (!Out().empty() && Out().back() != U' ') Out() += U' ';
      } else if (c == ' ' && math_) {
        // Blanks in math have no width in LaTeX, so "$\ast $" gives the symbol alone.
        ++pos_;
      } else {
        Character();
      }
    }
  }

  void Character() {
    // A run of bytes from 128 up is decoded in one piece, because a UTF-8 character spans several
    // of them; taken byte by byte it would come out as Latin-1.
    const size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) >= 128) ++pos_;
    if (pos_ == start) {
      Out() += static_cast<char32_t>(static_cast<unsigned char>(text_[pos_++]));
      return;
    }
    Out() += DecodeText(text_.substr(start, pos_ - start));
  }

  // The whole run of hyphens is counted first: one stays a hyphen, two make an en dash, three or
  // more a single em dash.
  void Dashes() {
    size_t n = 0;
    while (pos_ < text_.size() && text_[pos_] == '-') ++pos_, ++n;
    if (n == 1) Out() += U'-';
    if (n == 2) Out() += U'\u2013';
    if (n >= 3) Out() += U'\u2014';
  }

  // The position of the brace that closes the group opened at pos_.
  size_t Closing(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        // The character after a backslash is stepped over, so \{ and \} do not count as braces.
        ++i;
      } else if (text_[i] == '{') {
        ++depth;
      } else if (text_[i] == '}' && --depth == 0) {
        return i;
      }
    }
    // A group that is never closed reaches to the end of the text. The callers therefore limit
    // their position to the text's size before they step past the brace.
    return text_.size();
  }

  // A label has one font: a switch inside braces makes all of it bold or
  // italic, as it nearly always stands around the whole label.
  void Braced() {
    const size_t close = Closing(pos_);
    ++pos_;
    // Group stops on the closing brace without reading it; the step after it goes over that brace,
    // unless the text has ended. The font flags and the math mode are not restored, as the reader
    // keeps one state for the whole label.
    Group(close);
    if (pos_ < text_.size()) ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  // The text of a braced argument at pos_ (after blanks), which is stepped
  // over; empty when none follows.
  std::string TakeArgument() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '{') return "";
    const size_t close = Closing(pos_);
    std::string arg = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = std::min(close + 1, text_.size());
    return arg;
  }

  void TakeOptional() {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '[') {
      const size_t close = text_.find(']', pos_);
      pos_ = close == std::string::npos ? text_.size() : close + 1;
    }
  }

  // The star or the braced counter name belongs to the command and is consumed in either case,
  // even for a second counter; otherwise "enumi" would turn up as label text.
  void Counter(CounterStyle style) {
    if (pos_ < text_.size() && text_[pos_] == '*') {
      ++pos_;
    } else {
      TakeArgument();  // \arabic{enumi}
    }
    if (counter_found_) return;  // one counter per label
    counter_found_ = true;
    format_.style = style;
  }

  // Reads one command at its backslash. Counters are looked up first, then symbols, \ding,
  // commands with an argument to drop, and font switches; the order decides only for a name in
  // more than one table.
  void Command() {
    ++pos_;
    if (pos_ >= text_.size()) return;
    std::string name;
    // As in TeX, a command is either a run of letters or exactly one other character. Only after
    // letters are the blanks that follow swallowed.
    if (!IsAsciiLetter(text_[pos_])) {
      name = text_.substr(pos_++, 1);
      if (name == " " || name == ",") {
        Out() += U' ';
        return;
      }
    } else {
      while (pos_ < text_.size() && IsAsciiLetter(text_[pos_])) name += text_[pos_++];
    }
    if (IsAsciiLetter(name[0])) SkipBlanks();
    for (const CounterName& c : kCounterNames) {
      if (name == c.name) return Counter(c.style);
    }
    for (const LabelSymbol& s : kLabelSymbols) {
      if (name == s.name) {
        Out() += s.code;
        return;
      }
    }
    if (name == "ding") {
      // atoi gives 0 for a missing or non-numeric argument, which matches no entry, so such a
      // \ding is dropped.
      const int n = std::atoi(TakeArgument().c_str());
      for (const Dingbat& d : kDingbats) {
        if (d.number == n) Out() += d.code;
      }
      return;
    }
    if (Among(kArgumentDropped, name) || name == "textcolor") {
      // Only the first argument goes. In \textcolor[rgb]{1,0,0}{\arabic*.} the model and the
      // colour are skipped, and the last group is then read by Group as label text with its
      // counter.
      TakeOptional();
      TakeArgument();
      return;
    }
    // Just the flag is set; the argument stays in place. For "\textbf{\arabic*.}" the braces are
    // read next and give an Arabic counter with "." after it.
    if (Among(kBoldCommands, name)) format_.bold = true;
    if (Among(kItalicCommands, name)) format_.italic = true;
    // Any other command writes nothing itself; its argument, if any, is read
    // as part of the label where it follows.
  }

  // A reference, not a copy: the string must outlive the reader, which holds in ReadEnumitemLabel
  // because the reader lasts for one expression.
  const std::string& text_;
  size_t pos_ = 0;
  bool math_ = false;
  bool counter_found_ = false;
  LabelFormat format_;
};

std::u32string Ascii(const char* text) {
  std::u32string out;
  for (const char* p = text; *p != '\0'; ++p) out += static_cast<char32_t>(static_cast<unsigned char>(*p));
  return out;
}

// Counts in letters without a zero, hence the n - 1: 26 is "z", 27 is "aa", 28 is "ab". The last
// letter comes out first, so the result is reversed. Numbers below 1 are written as 1.
std::u32string Letters(int number, char32_t a) {
  std::u32string letters;
  for (long n = std::max(number, 1); n > 0; n = (n - 1) / 26) letters += static_cast<char32_t>(a + (n - 1) % 26);
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::u32string Roman(int number, bool upper) {
  // Numbers LaTeX cannot write in Roman numerals are written in Arabic ones.
  if (number <= 0 || number >= 4000) return Ascii(StrFormat("%d", number).c_str());
  static const struct { int value; const char* digits; } kDigits[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"},
  };
  std::u32string out;
  // The values fall and include the subtractive pairs, so taking the largest that fits is enough:
  // 14 takes 10 and then 4, giving "xiv".
  for (const auto& d : kDigits) {
    for (; number >= d.value; number -= d.value) out += Ascii(d.digits);
  }
  if (upper) {
    for (char32_t& c : out) c = c - U'a' + U'A';
  }
  return out;
}

}  // namespace

LabelFormat DefaultLabel(int kind, int kind_depth) {
  // Clamping also covers levels below 1, which NewListDefinition asks for when it fills the levels
  // around a list.
  const int level = std::clamp(kind_depth, 1, 4);
  LabelFormat f;
  if (kind == kLevelEnumerate) {
    static const CounterStyle kStyles[] = {CounterStyle::kArabic, CounterStyle::kAlph, CounterStyle::kRoman,
                                           CounterStyle::kAlphUpper};
    f.style = kStyles[level - 1];
    if (level == 2) f.before = U"(";
    f.after = level == 2 ? U")" : U".";
    return f;
  }
  static const char32_t kBullets[] = {0x2022, 0x2013, 0x2217, 0x00B7};
  f.before = std::u32string(1, kBullets[level - 1]);
  f.bold = level == 2;  // \labelitemii is a bold en dash
  return f;
}

LabelFormat ReadEnumitemLabel(const std::string& latex) { return LabelReader(latex).Read(); }

// On success `format` is replaced as a whole; when no counter is found it is left untouched.
bool ReadShortLabel(const std::string& latex, LabelFormat& format) {
  // The counter letter is found in the text outside braces; the text around
  // it is then read as a label whose counter stands there.
  int depth = 0;
  for (size_t i = 0; i < latex.size(); ++i) {
    const char c = latex[i];
    if (c == '\\') {
      // Steps over a command name, so that the "a" of \alpha is not taken for a counter; the index
      // ends on the last letter and the loop moves past it.
      ++i;
      while (i + 1 < latex.size() && IsAsciiLetter(latex[i]) && IsAsciiLetter(latex[i + 1])) ++i;
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (depth != 0) continue;
    static const struct { char letter; const char* command; } kLetters[] = {
        {'1', "\\arabic*"}, {'a', "\\alph*"}, {'A', "\\Alph*"}, {'i', "\\roman*"}, {'I', "\\Roman*"},
    };
    for (const auto& l : kLetters) {
      if (c == l.letter) {
        // "Step 1:" becomes "Step \arabic*{}:", which reads as "Step " before and ":" after the
        // counter. The empty braces add no text.
        format = ReadEnumitemLabel(latex.substr(0, i) + l.command + "{}" + latex.substr(i + 1));
        return true;
      }
    }
  }
  return false;
}

std::u32string CounterText(CounterStyle style, int number) {
  switch (style) {
    case CounterStyle::kArabic: return Ascii(StrFormat("%d", number).c_str());
    case CounterStyle::kAlph: return Letters(number, U'a');
    case CounterStyle::kAlphUpper: return Letters(number, U'A');
    case CounterStyle::kRoman: return Roman(number, false);
    case CounterStyle::kRomanUpper: return Roman(number, true);
    // Bullets and levels without a label have no number, so LabelText needs no case of its own for
    // them.
    default: return U"";
  }
}

std::u32string LabelText(const LabelFormat& format, int number) {
  return format.before + CounterText(format.style, number) + format.after;
}

std::string RtfText(const std::u32string& text) {
  std::string out;
  // Control characters below 0x20 match no branch and are left out.
  for (char32_t c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      out += RtfOfCharacter(static_cast<uint32_t>(c));
    }
  }
  return out;
}

std::u32string DecodeText(const std::string& bytes) {
  std::u32string out;
  // Decided once for the whole string: a single invalid sequence makes every byte a Latin-1
  // character.
  const bool utf8 = IsValidUtf8(bytes);
  for (size_t i = 0; i < bytes.size();) {
    if (!utf8 || static_cast<unsigned char>(bytes[i]) < 0x80) {
      out += static_cast<char32_t>(static_cast<unsigned char>(bytes[i++]));
      continue;
    }
    const Utf8Char ch = DecodeUtf8(std::string_view(bytes).substr(i));
    out += static_cast<char32_t>(ch.code);
    // A step of at least one byte keeps the loop moving whatever length is reported.
    i += std::max<size_t>(ch.length, 1);
  }
  return out;
}
