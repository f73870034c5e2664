// The text of \text, \mbox and kin: ordinary text inside a formula, read as
// LaTeX reads running text (blanks kept as one, quotes and dashes, the
// escaped specials and accents), with formulas of its own in $...$.
#include <string>
#include <string_view>
#include <utility>

#include "core/utf8.h"
#include "math/native/math_reader_state.h"

namespace {

// The combining character of a text accent command (\'e, \"{o}).
const char* CombiningAccent(std::string_view name) {
  // Each accent name is one character, so a longer name is mapped to '\0' and falls to the
  // default; the caller then takes null as "no accent" and tries the font table.
  switch (name.size() == 1 ? name[0] : '\0') {
    case '\'': return "\u0301";
    case '`': return "\u0300";
    case '^': return "\u0302";
    case '"': return "\u0308";
    case '~': return "\u0303";
    case '=': return "\u0304";
    case '.': return "\u0307";
    case 'c': return "\u0327";
    case 'v': return "\u030C";
    case 'u': return "\u0306";
    case 'H': return "\u030B";
    default: return nullptr;
  }
}

// A word command and the text it stands for. An empty text means the command is accepted and
// leaves nothing behind, as \/ and \- do.
struct TextWord {
  const char* name;
  const char* text;
};
// clang-format off
const TextWord kTextWords[] = {
  {"&", "&"}, {"%", "%"}, {"$", "$"}, {"#", "#"}, {"_", "_"}, {"{", "{"}, {"}", "}"},
  {" ", " "}, {",", "\u2009"}, {"quad", "\u2003"}, {"qquad", "\u2003\u2003"},
  {"ldots", "\u2026"}, {"dots", "\u2026"}, {"textbackslash", "\\"},
  {"textasciitilde", "~"}, {"S", "\u00A7"}, {"P", "\u00B6"}, {"dag", "\u2020"},
  {"ddag", "\u2021"}, {"copyright", "\u00A9"}, {"textendash", "\u2013"},
  {"textemdash", "\u2014"}, {"i", "\u0131"}, {"j", "\u0237"}, {"ss", "\u00DF"},
  {"ae", "\u00E6"}, {"AE", "\u00C6"}, {"oe", "\u0153"}, {"OE", "\u0152"},
  {"o", "\u00F8"}, {"O", "\u00D8"}, {"aa", "\u00E5"}, {"AA", "\u00C5"},
  {"l", "\u0142"}, {"L", "\u0141"}, {"textdegree", "\u00B0"}, {"/", ""},
  {"@", ""}, {"-", ""}, {"textbar", "|"}, {"textless", "<"}, {"textgreater", ">"},
};
// clang-format on

struct TextFont {
  const char* name;
  MathVariant variant;
  bool argument;  // \textbf{..} rather than {\bf ..}
};
// clang-format off
const TextFont kTextFonts[] = {
  {"text", MathVariant::kNormal, true},       {"textrm", MathVariant::kNormal, true},
  {"textnormal", MathVariant::kNormal, true}, {"textup", MathVariant::kNormal, true},
  {"textmd", MathVariant::kNormal, true},     {"mbox", MathVariant::kNormal, true},
  {"textbf", MathVariant::kBold, true},       {"textit", MathVariant::kItalic, true},
  {"emph", MathVariant::kItalic, true},       {"textsl", MathVariant::kItalic, true},
  {"textsf", MathVariant::kSansSerif, true},  {"texttt", MathVariant::kMonospace, true},
  {"rm", MathVariant::kNormal, false},        {"normalfont", MathVariant::kNormal, false},
  {"bf", MathVariant::kBold, false},          {"it", MathVariant::kItalic, false},
  {"em", MathVariant::kItalic, false},        {"sl", MathVariant::kItalic, false},
  {"sf", MathVariant::kSansSerif, false},     {"tt", MathVariant::kMonospace, false},
};
// clang-format on

template <typename Row, size_t N>
const Row* FindByName(const Row (&rows)[N], std::string_view name) {
  // An exact match by linear scan; null lets the caller go on to the next table.
  for (const Row& row : rows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Collects the text of one \text argument into runs, one a style: the
// text of a run grows until the style changes or a formula comes, and is
// then kept in the arena.
class TextCollector {
 public:
  // Holds the row by reference, so the row must outlive the collector. Nothing is flushed on
  // destruction: the owner calls Flush() after the last text.
  TextCollector(MathNode& row, MathArena* arena) : row_(row), arena_(arena) {}
  TextCollector(const TextCollector&) = delete;
  TextCollector& operator=(const TextCollector&) = delete;

  void Add(std::string_view text, MathVariant variant) {
    if (text.empty()) return;
    // The flush has to come before variant_ changes, since Flush() stamps the pending text with
    // variant_. Empty text returns earlier, so it never splits a run.
    if (variant != variant_) Flush();
    variant_ = variant;
    pending_.append(text);
  }
  // Blanks of the source count as one space.
  void Space(MathVariant variant) {
    // Looks at the pending text and not at the source, so blanks on both sides of something that
    // adds nothing also merge: "a {} b" gives "a b". After a formula or a change of variant the
    // space is kept.
    if (!pending_.empty() && pending_.back() == ' ' && variant == variant_) return;
    Add(" ", variant);
  }
  void AddNode(MathNode node) {
    // The text collected so far goes into the row first, which keeps text and formulas in source
    // order.
    Flush();
    row_.children.push_back(std::move(node));
  }
  void Flush() {
    if (pending_.empty()) return;
    MathNode run;
    run.kind = MathKind::kRun;
    run.run = RunClass::kText;
    run.normal_text = true;
    run.variant = variant_;
    // The run takes its text from the arena, because pending_ is cleared below and reused for the
    // next run.
    run.text = arena_->Keep(pending_);
    row_.children.push_back(std::move(run));
    pending_.clear();
  }

 private:
  MathNode& row_;
  MathArena* arena_;
  std::string pending_;
  MathVariant variant_ = MathVariant::kNormal;
};

}  // namespace

// The text of a group at the position (which holds its {) in `variant`.
static void ReadTextGroup(MathReader& reader, MathVariant variant, TextCollector& out);

// A formula inside the text ($...$ or \(...\)) from `from` to its closing
// delimiter `close`: its row.
static void ReadFormulaInText(MathReader& reader, std::string_view close, TextCollector& out) {
  const std::string_view source = reader.source();
  const size_t from = reader.pos();
  size_t end = from;
  // The delimiter is compared before a backslash is stepped over, otherwise the closing \) would
  // be skipped as an escaped pair. With "$" as the delimiter, x\$y$ steps over x, then \$ as two,
  // then y, and stops at the last $.
  while (end < source.size() && source.compare(end, close.size(), close) != 0) {
    end += source[end] == '\\' ? 2 : 1;
  }
  // A backslash as the last character moves `end` one past the size, hence >= and not ==.
  if (end >= source.size()) {
    reader.Fail("a formula in text without its closing " + std::string(close), from);
    return;
  }
  MathReadResult inner = reader.ReadInner(source.substr(from, end - from), MathLayout::kInline);
  if (!inner.ok) {
    // The inner reader saw only the substring, so its position is shifted by `from` to point into
    // the whole source.
    reader.Fail(inner.problem, from + inner.problem_at);
    return;
  }
  out.AddNode(std::move(inner.formula.rows[0].cells[0]));  // one row: one formula in the text
  reader.MoveTo(end + close.size());
}

// Reads one command at the position. `variant` is the enclosing group's own variable: a switch
// such as \bf changes it for the rest of that group.
static void ReadTextCommand(MathReader& reader, MathVariant& variant, TextCollector& out) {
  const size_t at = reader.pos();
  const std::string_view name = reader.ReadControl();
  if (name.empty()) {
    reader.Fail("a \\ at the end", at);
    return;
  }
  if (const TextWord* word = FindByName(kTextWords, name)) {
    out.Add(word->text, variant);
    return;
  }
  if (name == "(") {
    ReadFormulaInText(reader, "\\)", out);
    return;
  }
  if (const char* accent = CombiningAccent(name)) {
    reader.SkipSpace();
    std::string base;
    if (reader.Peek() == '{') {
      // Only a group that is exactly \i becomes the dotless i; other content is taken raw and must
      // pass the length check below.
      const std::string group = reader.ReadRawArgument("an accent");
      base = group == "\\i" ? "\u0131" : group;
    } else if (!reader.AtEnd() && reader.Peek() != '\\' && reader.Peek() != '}') {
      base = std::string(1, reader.Peek());
      reader.MoveTo(reader.pos() + 1);
    }
    // The base must be a single byte or the dotless i, the one longer base let through. \'{} and
    // \'{ab} both fail here.
    if (base.size() != 1 && base != "\u0131") {
      reader.Fail("\\" + std::string(name) + " over " + (base.empty() ? "nothing" : base), at);
      return;
    }
    // The combining character follows its base: \'e gives e and then U+0301, two code points and
    // not the composed letter.
    out.Add(base + accent, variant);
    return;
  }
  if (const TextFont* font = FindByName(kTextFonts, name)) {
    if (!font->argument) {
      variant = font->variant;
      return;
    }
    reader.SkipSpace();
    if (reader.Peek() != '{') {
      reader.Fail("\\" + std::string(name) + " without its argument", at);
      return;
    }
    // The font's variant replaces the surrounding one for this group only and is not combined with
    // it; the caller's `variant` stays as it was.
    ReadTextGroup(reader, font->variant, out);
    return;
  }
  reader.Fail("\\" + std::string(name), at);
}

// `variant` is passed by value, so a font switch inside the braces ends with them.
static void ReadTextGroup(MathReader& reader, MathVariant variant, TextCollector& out) {
  const size_t at = reader.pos();
  const std::string_view source = reader.source();
  MathReader::GroupScope scope(reader);
  reader.TakeChar('{');
  size_t i = reader.pos();
  // Only moves the reader on; it does not touch the collector's pending text, unlike
  // TextCollector::Flush().
  auto flush = [&reader](size_t upto) { reader.MoveTo(upto); };
  // The nested readers return no status, so a failure in one of them ends the loop through
  // failed().
  while (!reader.failed()) {
    i = reader.pos();
    if (i >= source.size()) {
      reader.Fail("a { without its }", at);
      return;
    }
    const char c = source[i];
    if (c == '}') {
      flush(i + 1);
      return;
    }
    if (c == '{') {
      ReadTextGroup(reader, variant, out);
    } else if (c == '\\') {
      ReadTextCommand(reader, variant, out);
    } else if (c == '$') {
      // ReadFormulaInText starts at the reader's position, so the opening $ must be passed first;
      // for \( ReadControl has already done that.
      flush(i + 1);
      ReadFormulaInText(reader, "$", out);
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      size_t j = i;
      while (j < source.size() && (source[j] == ' ' || source[j] == '\t' || source[j] == '\n' || source[j] == '\r')) ++j;
      out.Space(variant);
      flush(j);
    } else if (c == '%') {
      size_t j = i;
      while (j < source.size() && source[j] != '\n') ++j;
      // The line end goes with the comment, so "a%", a newline and "b" read as "ab".
      flush(j < source.size() ? j + 1 : j);
    } else if (c == '~') {
      // Added as text and not through Space(), so each ~ in a row is kept.
      out.Add("\u00A0", variant);
      flush(i + 1);
    } else if (c == '-') {
      // Takes at most three dashes at a time: "----" gives an em dash and then a hyphen.
      size_t j = i;
      while (j < source.size() && source[j] == '-' && j - i < 3) ++j;
      out.Add(j - i == 3 ? "\u2014" : j - i == 2 ? "\u2013" : "-", variant);
      flush(j);
    } else if (c == '`' || c == '\'') {
      const bool doubled = i + 1 < source.size() && source[i + 1] == c;
      out.Add(c == '`' ? (doubled ? "\u201C" : "\u2018") : (doubled ? "\u201D" : "\u2019"), variant);
      flush(i + (doubled ? 2 : 1));
    } else if (c == '&' || c == '#' || c == '^' || c == '_') {
      reader.Fail(std::string(1, c) + " in text", i);
      return;
    } else {
      // The stop set holds just the characters that the branches above handle, so at least one
      // byte is taken here and the loop moves on. All of them are ASCII, so a multi-byte character
      // is not cut in two. A new branch needs its character added to the set.
      size_t j = i;
      while (j < source.size() && std::string_view("{}\\$ \t\n\r%~-`'&#^_").find(source[j]) == std::string_view::npos) ++j;
      if (!IsValidUtf8(source.substr(i, j - i))) {
        reader.Fail("a byte that is no UTF-8 character", i);
        return;
      }
      out.Add(source.substr(i, j - i), variant);
      flush(j);
    }
  }
}

// Reads the argument into a row of text runs and formulas. A row comes back on failure too,
// perhaps partly filled, so the caller has to look at the reader's failed state.
MathNode MathReader::ReadTextArgument(MathVariant variant) {
  MathNode row(arena());
  TextCollector out(row, arena());
  SkipSpace();
  if (Peek() != '{') {
    // One token as the argument: \mbox x.
    if (AtEnd() || Peek() == '\\' || Peek() == '}') {
      Fail("text without its argument");
      return row;
    }
    out.Add(source().substr(pos(), 1), variant);
    MoveTo(pos() + 1);
    out.Flush();
    return row;
  }
  ReadTextGroup(*this, variant, out);
  out.Flush();
  return row;
}
