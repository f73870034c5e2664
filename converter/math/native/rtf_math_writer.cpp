#include "math/native/rtf_math_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "math/native/libreoffice_forms.h"
#include "math/native/math_alphabets.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One item of an argument, after the rows inside it are flattened: a node,
// or letters joined into one run.
struct Item {
  const MathNode* node;
  std::string letters;    // the joined text of letter runs that follow each other
  bool as_text = false;   // a bracket without its partner: written as normal text
};

void Flatten(const MathNode& node, std::vector<Item>& items) {
  if (node.kind == MathKind::kNone) return;
  if (node.kind == MathKind::kRow) {
    for (const MathNode& child : node.children) Flatten(child, items);
    return;
  }
  items.push_back({&node, "", false});
}

// A run of one letter, which may be joined with the next ones of its
// alphabet: LibreOffice sets a run as one name, "dx" closer than "d x".
bool IsJoinableLetter(const MathNode& node) {
  return node.kind == MathKind::kRun && !node.normal_text && node.run == RunClass::kOrdinary &&
         node.text.size() == 1 && IsAsciiLetter(node.text[0]);
}

// Letters that LibreOffice reads as they are: those it quotes (upright ones
// are normal text) or that are no ASCII once in their alphabet.
bool KeepsItsLetters(MathVariant variant) {
  return variant != MathVariant::kNormal && variant != MathVariant::kItalic;
}

void JoinLetters(std::vector<Item>& items) {
  std::vector<Item> joined;
  joined.reserve(items.size());
  for (size_t i = 0; i < items.size();) {
    size_t end = i;
    std::string letters;
    while (end < items.size() && IsJoinableLetter(*items[end].node) &&
           items[end].node->variant == items[i].node->variant) {
      letters += items[end].node->text;
      ++end;
    }
    // A word that StarMath knows ("to", "in", "sum") stays apart letter by letter.
    if (end - i >= 2 && (KeepsItsLetters(items[i].node->variant) || !IsStarMathKeyword(letters))) {
      joined.push_back({items[i].node, letters, false});
      i = end;
    } else {
      for (const size_t stop = std::max(end, i + 1); i < stop; ++i) joined.push_back(items[i]);
    }
  }
  items.swap(joined);
}

// The bracket an item is, its scripts aside: "(" ")" "[" "]", or "|" and
// "\u2016" which open and close alike; '\0' for none.
std::string_view BracketOf(const Item& item) {
  const MathNode* node = item.node;
  if (node->kind == MathKind::kScripts) node = &node->children[0];
  if (node->kind == MathKind::kRow && node->children.size() == 1) node = &node->children[0];
  if (node->kind != MathKind::kRun || node->normal_text || !item.letters.empty()) return {};
  const std::string& t = node->text;
  if (t == "(" || t == ")" || t == "[" || t == "]" || t == "|" || t == "\u2016") return t;
  return {};
}

bool Opens(std::string_view bracket) { return bracket == "(" || bracket == "["; }
bool Closes(std::string_view bracket) { return bracket == ")" || bracket == "]"; }
bool IsBar(std::string_view bracket) { return bracket == "|" || bracket == "\u2016"; }

// The partner of every bracket of items[begin, end) that has one, at the
// level of the range: ( with ), [ with ], and bars in pairs where the range
// holds an even number of them outside the pairs.  The brackets left
// without a partner are marked to be written as normal text.
std::vector<size_t> PairBrackets(std::vector<Item>& items, size_t begin, size_t end) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> partner(end - begin, kNone);
  std::vector<size_t> open;
  for (size_t i = begin; i < end; ++i) {
    const std::string_view b = BracketOf(items[i]);
    if (Opens(b) && items[i].node->kind == MathKind::kRun) {
      open.push_back(i);
    } else if (Closes(b)) {
      const char wanted = b == ")" ? '(' : '[';
      if (!open.empty() && BracketOf(items[open.back()])[0] == wanted) {
        partner[open.back() - begin] = i;
        partner[i - begin] = open.back();
        open.pop_back();
      } else {
        open.clear();  // a closing one of the wrong kind: no pair across it
      }
    }
  }
  // Bars outside the pairs, two by two.
  std::vector<size_t> bars;
  for (size_t i = begin; i < end; ++i) {
    if (partner[i - begin] != kNone && partner[i - begin] > i) {
      i = partner[i - begin];
      continue;
    }
    if (IsBar(BracketOf(items[i]))) bars.push_back(i);
  }
  if (bars.size() % 2 == 0) {
    for (size_t k = 0; k + 1 < bars.size(); k += 2) {
      if (items[bars[k]].node->kind != MathKind::kRun || BracketOf(items[bars[k]]) != BracketOf(items[bars[k + 1]])) continue;
      partner[bars[k] - begin] = bars[k + 1];
      partner[bars[k + 1] - begin] = bars[k];
    }
  }
  for (size_t i = begin; i < end; ++i) {
    if (!BracketOf(items[i]).empty() && partner[i - begin] == kNone) items[i].as_text = true;
  }
  return partner;
}

// The text of an item that stands where StarMath reads an operator: a run's,
// or that of the relation under \stackrel, which LibreOffice writes bare.
std::string_view OperatorText(const Item& item) {
  const MathNode* node = item.node;
  if (node->kind == MathKind::kOverUnder && !node->children.empty()) {
    node = &node->children[0];
    if (node->kind == MathKind::kRow && node->children.size() == 1) node = &node->children[0];
  }
  if (node->kind != MathKind::kRun || node->normal_text || !item.letters.empty()) return {};
  return node->text;
}

class RtfMathWriter {
 public:
  explicit RtfMathWriter(std::string& out) : out_(out) {}

  // The element `name` holding `node` (flattened): {\*\m<name> ...}.
  void Argument(const char* name, const MathNode& node) {
    Open(name);
    Items(node);
    out_ += '}';
  }

  void Items(const MathNode& node) {
    std::vector<Item> items;
    Flatten(node, items);
    JoinLetters(items);
    WriteRange(items, 0, items.size());
  }

 private:
  // The items of one argument, brackets paired into delimiters (\md) that
  // Word stretches and LibreOffice reads whole, an invisible operand where
  // StarMath needs one, an invisible run where the argument is empty.
  void WriteRange(std::vector<Item>& items, size_t begin, size_t end) {
    if (begin == end) {
      InvisibleRun();
      return;
    }
    const std::vector<size_t> partner = PairBrackets(items, begin, end);
    // The operator text of the item before (spaces, which LibreOffice
    // drops, aside), and whether one came yet since the argument or a
    // bracket opened.
    std::string_view before;
    bool first = true;
    for (size_t i = begin; i < end; ++i) {
      const std::string_view text = OperatorText(items[i]);
      if (items[i].node->kind == MathKind::kRun && items[i].node->run == RunClass::kSpace) {
        Write(items[i]);
        continue;
      }
      const size_t other = partner[i - begin];
      const bool paired = other != static_cast<size_t>(-1);
      // Bars pair only as a delimiter: a bare one is StarMath's "or".
      if (paired && other > i &&
          (items[other].node->kind == MathKind::kScripts || IsBar(BracketOf(items[i])) || HoldsTall(items, i + 1, other))) {
        if (first || !NeedsOperandAfter(before)) first = false;
        WritePair(items, i, other);
        before = {};
        i = other;
        continue;
      }
      if (paired && other < i && (first || NeedsOperandAfter(before))) InvisibleRun();  // (a+) and ()
      if (NeedsOperandBefore(text) && (first || NeedsOperandAfter(before))) InvisibleRun();
      Write(items[i]);
      before = text;
      first = paired && other > i;  // (=a) as at the start
    }
    if (NeedsOperandAfter(before)) InvisibleRun();
  }

  // Whether items[begin, end) hold what is taller than a line (a fraction,
  // a large operator, a matrix ...), around which brackets are drawn as
  // tall as it: a delimiter (\md), where plain brackets stay runs.
  static bool HoldsTall(const std::vector<Item>& items, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (IsTall(*items[i].node)) return true;
    }
    return false;
  }
  static bool IsTall(const MathNode& node) {
    switch (node.kind) {
      case MathKind::kFraction:
      case MathKind::kLargeOperator:
      case MathKind::kMatrix:
      case MathKind::kStack:
      case MathKind::kOverUnder:
      case MathKind::kGroupChar:
        return true;
      case MathKind::kRow:
      case MathKind::kDelimited:
      case MathKind::kFunction:
      case MathKind::kBox:
        for (const MathNode& child : node.children) {
          if (IsTall(child)) return true;
        }
        return false;
      case MathKind::kScripts:
        return IsTall(node.children[0]);
      default:
        return false;
    }
  }

  // The brackets at `open` and `close` and what stands between them, as a
  // delimiter; scripts on the closing one go on the whole.
  void WritePair(std::vector<Item>& items, size_t open, size_t close) {
    const MathNode& closing = *items[close].node;
    const bool scripted = closing.kind == MathKind::kScripts;
    if (scripted) {
      const bool sub = !closing.children[1].absent();
      const bool sup = !closing.children[2].absent();
      Open(sub && sup ? "sSubSup" : sub ? "sSub" : "sSup");
      Open("e");
    }
    Open("d");
    out_ += "{\\*\\mdPr";
    Property("begChr", std::string(BracketOf(items[open])));
    Property("endChr", std::string(BracketOf(items[close])));
    out_ += '}';
    Open("e");
    WriteRange(items, open + 1, close);
    out_ += "}}";
    if (scripted) {
      out_ += '}';
      if (!closing.children[1].absent()) Argument("sub", closing.children[1]);
      if (!closing.children[2].absent()) Argument("sup", closing.children[2]);
      out_ += '}';
    }
  }

  void Open(const char* name) {
    out_ += "{\\*\\m";
    out_ += name;
  }
  // A property group with a value: {\*\m<name> <value>}.
  void Property(const char* name, const std::string& value) {
    Open(name);
    out_ += ' ';
    AppendRtfText(value, out_);
    out_ += '}';
  }
  void InvisibleRun() {
    out_ += "{\\*\\mr ";
    AppendRtfText(kInvisibleOperand, out_);
    out_ += '}';
  }

  void Write(const Item& item) {
    const MathNode& node = *item.node;
    switch (node.kind) {
      case MathKind::kRun: WriteRun(node, item.letters.empty() ? node.text : item.letters, item.as_text); break;
      case MathKind::kScripts: WriteScripts(node); break;
      case MathKind::kPreScripts:
        Open("sPre");
        Argument("sub", node.children[1]);
        Argument("sup", node.children[2]);
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kFraction:
        Open("f");
        if (node.no_bar) out_ += "{\\*\\mfPr{\\*\\mtype noBar}}";
        Argument("num", node.children[0]);
        Argument("den", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kRadical:
        Open("rad");
        if (node.children[0].absent()) {
          out_ += "{\\*\\mradPr{\\*\\mdegHide on}}{\\*\\mdeg}";
        } else {
          Argument("deg", node.children[0]);
        }
        Argument("e", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kLargeOperator: WriteLargeOperator(node); break;
      case MathKind::kDelimited: WriteDelimited(node); break;
      case MathKind::kAccent:
        Open("acc");
        out_ += "{\\*\\maccPr";
        Property("chr", node.text);
        out_ += '}';
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kBar:
        Open("bar");
        out_ += node.over ? "{\\*\\mbarPr{\\*\\mpos top}}" : "{\\*\\mbarPr{\\*\\mpos bot}}";
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kGroupChar:
        Open("groupChr");
        out_ += "{\\*\\mgroupChrPr";
        Property("chr", node.text);
        out_ += node.over ? "{\\*\\mpos top}{\\*\\mvertJc bot}}" : "{\\*\\mpos bot}{\\*\\mvertJc top}}";
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kOverUnder:
        Open(node.over ? "limUpp" : "limLow");
        Argument("e", node.children[0]);
        Argument("lim", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kFunction:
        Open("func");
        Argument("fName", node.children[0]);
        Argument("e", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kMatrix: WriteMatrix(node); break;
      case MathKind::kStack:
        Open("eqArr");
        for (const MathNode& row : node.children) Argument("e", row);
        out_ += '}';
        break;
      case MathKind::kPhantom:
        Open("phant");
        out_ += "{\\*\\mphantPr{\\*\\mshow off}}";
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kBox:
        Open("borderBox");
        Argument("e", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kRow:
      case MathKind::kNone:
        break;  // flattened before
    }
  }

  void WriteScripts(const MathNode& node) {
    const bool sub = !node.children[1].absent();
    const bool sup = !node.children[2].absent();
    Open(sub && sup ? "sSubSup" : sub ? "sSub" : "sSup");
    Argument("e", node.children[0]);
    if (sub) Argument("sub", node.children[1]);
    if (sup) Argument("sup", node.children[2]);
    out_ += '}';
  }

  void WriteLargeOperator(const MathNode& node) {
    const bool sub = !node.children[0].absent();
    const bool sup = !node.children[1].absent();
    Open("nary");
    out_ += "{\\*\\mnaryPr";
    Property("chr", node.text);
    out_ += node.limits_under ? "{\\*\\mlimLoc undOvr}" : "{\\*\\mlimLoc subSup}";
    if (!sub) out_ += "{\\*\\msubHide on}";
    if (!sup) out_ += "{\\*\\msupHide on}";
    out_ += '}';
    if (sub) {
      Argument("sub", node.children[0]);
    } else {
      out_ += "{\\*\\msub}";
    }
    if (sup) {
      Argument("sup", node.children[1]);
    } else {
      out_ += "{\\*\\msup}";
    }
    Argument("e", node.children[2]);
    out_ += '}';
  }

  void WriteDelimited(const MathNode& node) {
    Open("d");
    // The properties in the order Office Math gives them: begChr, sepChr, endChr.
    out_ += "{\\*\\mdPr";
    Property("begChr", node.open);
    if (!node.separator.empty()) Property("sepChr", node.separator);
    Property("endChr", node.close);
    out_ += '}';
    for (const MathNode& part : node.children) Argument("e", part);
    out_ += '}';
  }

  void WriteMatrix(const MathNode& node) {
    size_t columns = 0;
    for (const MathNode& row : node.children) columns = std::max(columns, row.children.size());
    Open("m");
    // Column alignment where it is not centred; every row as wide as the widest.
    if (node.text.find_first_not_of('c') != std::string::npos) {
      out_ += "{\\*\\mmPr{\\*\\mmcs";
      for (size_t i = 0; i < columns; ++i) {
        const char a = i < node.text.size() ? node.text[i] : 'c';
        out_ += "{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc ";
        out_ += a == 'l' ? "left" : a == 'r' ? "right" : "center";
        out_ += "}}}";
      }
      out_ += "}}";
    }
    const MathNode empty;
    for (const MathNode& row : node.children) {
      Open("mr");
      for (size_t i = 0; i < columns; ++i) Argument("e", i < row.children.size() ? row.children[i] : empty);
      out_ += '}';
    }
    out_ += '}';
  }

  void WriteRun(const MathNode& node, const std::string& text, bool as_text) {
    out_ += "{\\*\\mr";
    // What the run's letters need said: normal text (the only property
    // LibreOffice keeps, so it sets upright letters in it), and the style.
    const bool has_latin = HasLatinLetter(text);
    bool normal = node.normal_text || as_text;
    const char* style = nullptr;
    switch (node.variant) {
      case MathVariant::kUpright:
        // Only letters are set in italics unless told otherwise.
        if (has_latin || HasGreekLetter(text)) style = "p";
        if (node.run == RunClass::kFunctionName) {
          normal = normal || !IsStarMathFunction(text);
        } else {
          normal = normal || has_latin;
        }
        break;
      case MathVariant::kBold: style = node.normal_text ? "b" : nullptr; break;
      case MathVariant::kItalic: style = node.normal_text ? "i" : nullptr; break;
      case MathVariant::kBoldItalic: style = node.normal_text ? "bi" : nullptr; break;
      default: style = node.normal_text ? "p" : nullptr; break;
    }
    if (!normal && MisreadByStarMath(text)) normal = true;
    if (normal && style == nullptr) style = "p";
    if (normal) out_ += "{\\*\\mnor}";
    if (style != nullptr) {
      out_ += "{\\*\\msty ";
      out_ += style;
      out_ += '}';
    }
    if (!normal && style == nullptr) out_ += ' ';
    AppendRunText(node, text, normal);
    out_ += '}';
  }

  static bool HasLatinLetter(const std::string& text) {
    for (char c : text) {
      if (IsAsciiLetter(c)) return true;
    }
    return false;
  }

  static bool HasGreekLetter(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      // U+0370..U+03FF: lead byte 0xCD..0xCF
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xCD && c <= 0xCF) return true;
    }
    return false;
  }

  static bool MisreadByStarMath(const std::string& text) {
    for (unsigned char c : text) {
      if (c < 0x80 && StarMathMisreads(c)) return true;
    }
    return false;
  }

  // The run's characters, in its alphabet where Unicode has one.  In
  // normal text a straight quote would end StarMath's quoted text: it is
  // the closing quote that LaTeX prints for it.  A backslash would escape
  // what follows it in StarMath.
  void AppendRunText(const MathNode& node, const std::string& text, bool normal) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      const Utf8Char ch = DecodeUtf8(std::string_view(text).substr(i));
      uint32_t code = ch.valid ? ch.code : 0xFFFD;
      i += ch.length;
      if (!node.normal_text) code = InMathAlphabet(code, node.variant);
      if (normal && code == '"') code = 0x201D;
      if (code == '\\') code = 0x2216;  // StarMath's escape; the set minus looks the same
      AppendUtf8(code, mapped);
    }
    AppendRtfText(mapped, out_);
  }

  std::string& out_;
};

}  // namespace

void AppendRtfText(const std::string& text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      if (c >= 0x20) out += static_cast<char>(c);
      ++i;
      continue;
    }
    const Utf8Char ch = DecodeUtf8(std::string_view(text).substr(i));
    i += ch.length;
    const uint32_t code = ch.valid ? ch.code : 0xFFFD;
    // RTF's \uN takes a signed 16-bit number; beyond the first plane a
    // character is its two surrogates.
    auto unit = [&out](uint32_t u) {
      out += "\\u";
      out += std::to_string(u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u));
      out += '?';
    };
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
}

void WriteRtfMath(const MathNode& row, bool display, std::string& out) {
  out += display ? "{\\mmath{\\*\\moMathPara{\\*\\moMath" : "{\\mmath{\\*\\moMath";
  RtfMathWriter writer(out);
  writer.Items(row);
  out += display ? "}}}" : "}}";
}
