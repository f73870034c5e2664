#include "math/native/rtf_math_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "math/native/libreoffice_forms.h"
#include "math/native/math_alphabets.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One item of an argument, after the rows inside it are flattened: a node,
// with what the writer asks of it more than once, found once.
struct Item {
  const MathNode* node;
  std::string_view op;     // its operator text where StarMath reads one (see OperatorText)
  char bracket = 0;        // ( ) [ ] |, and V for a double bar; 0 for none
  bool as_text = false;    // a bracket without its partner: written as normal text
  uint16_t joined = 0;     // letters joined into one run: how many items, this one first
  bool skipped = false;    // a letter joined into the run of an item before
};

// The text of a node that stands where StarMath reads an operator: a run's,
// or that of the relation under \stackrel, which LibreOffice writes bare.
std::string_view OperatorText(const MathNode* node) {
  if (node->kind == MathKind::kOverUnder && !node->children.empty()) {
    node = &node->children[0];
    if (node->kind == MathKind::kRow && node->children.size() == 1) node = &node->children[0];
  }
  if (node->kind != MathKind::kRun || node->normal_text) return {};
  return node->text;
}

// The bracket a node is, its scripts aside: ( ) [ ], or | and V (a double
// bar), which open and close alike; 0 for none.
char BracketOf(const MathNode* node) {
  if (node->kind == MathKind::kScripts) node = &node->children[0];
  if (node->kind == MathKind::kRow && node->children.size() == 1) node = &node->children[0];
  if (node->kind != MathKind::kRun || node->normal_text) return 0;
  const std::string_view t = node->text;
  if (t.size() == 1) {
    switch (t[0]) {
      case '(': case ')': case '[': case ']': case '|': return t[0];
      default: return 0;
    }
  }
  return t == "\u2016" ? 'V' : 0;
}

std::string_view BracketText(char bracket) {
  switch (bracket) {
    case '(': return "(";
    case ')': return ")";
    case '[': return "[";
    case ']': return "]";
    case '|': return "|";
    case 'V': return "\u2016";
    default: return {};
  }
}

bool Opens(char bracket) { return bracket == '(' || bracket == '['; }
bool Closes(char bracket) { return bracket == ')' || bracket == ']'; }
bool IsBar(char bracket) { return bracket == '|' || bracket == 'V'; }

void Flatten(const MathNode& node, std::vector<Item>& items) {
  if (node.kind == MathKind::kNone) return;
  if (node.kind == MathKind::kRow) {
    for (const MathNode& child : node.children) Flatten(child, items);
    return;
  }
  Item item;
  item.node = &node;
  item.op = OperatorText(&node);
  item.bracket = BracketOf(&node);
  items.push_back(item);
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

// Marks letters that follow each other as one run: the first item counts
// them, the others are skipped.  A word that StarMath knows ("to", "in",
// "sum") stays apart letter by letter.
void JoinLetters(std::vector<Item>& items) {
  char word[64];
  for (size_t i = 0; i < items.size();) {
    size_t end = i;
    while (end < items.size() && end - i < sizeof word && IsJoinableLetter(*items[end].node) &&
           items[end].node->variant == items[i].node->variant) {
      word[end - i] = items[end].node->text[0];
      ++end;
    }
    const size_t n = end - i;
    if (n >= 2 && (KeepsItsLetters(items[i].node->variant) || !IsStarMathKeyword(std::string_view(word, n)))) {
      items[i].joined = static_cast<uint16_t>(n);
      items[i].op = {};
      for (size_t k = i + 1; k < end; ++k) items[k].skipped = true;
      i = end;
    } else {
      i += n > 0 ? n : 1;
    }
  }
}

constexpr size_t kNoPartner = static_cast<size_t>(-1);

// The partner of every bracket of items[begin, end) that has one, at the
// level of the range, into partner[0, end - begin): ( with ), [ with ], and
// bars in pairs where the range holds an even number of them outside the
// pairs.  The brackets left without a partner are marked to be written as
// normal text.  `open` and `bars` are room to work in.
void PairBrackets(std::vector<Item>& items, size_t begin, size_t end, size_t* partner,
                  std::vector<size_t>& open, std::vector<size_t>& bars) {
  std::fill(partner, partner + (end - begin), kNoPartner);
  open.clear();
  for (size_t i = begin; i < end; ++i) {
    const char b = items[i].bracket;
    if (Opens(b) && items[i].node->kind == MathKind::kRun) {
      open.push_back(i);
    } else if (Closes(b)) {
      const char wanted = b == ')' ? '(' : '[';
      if (!open.empty() && items[open.back()].bracket == wanted) {
        partner[open.back() - begin] = i;
        partner[i - begin] = open.back();
        open.pop_back();
      } else {
        open.clear();  // a closing one of the wrong kind: no pair across it
      }
    }
  }
  // Bars outside the pairs, two by two.
  bars.clear();
  for (size_t i = begin; i < end; ++i) {
    if (partner[i - begin] != kNoPartner && partner[i - begin] > i) {
      i = partner[i - begin];
      continue;
    }
    if (IsBar(items[i].bracket)) bars.push_back(i);
  }
  if (bars.size() % 2 == 0) {
    for (size_t k = 0; k + 1 < bars.size(); k += 2) {
      if (items[bars[k]].node->kind != MathKind::kRun || items[bars[k]].bracket != items[bars[k + 1]].bracket) continue;
      partner[bars[k] - begin] = bars[k + 1];
      partner[bars[k + 1] - begin] = bars[k];
    }
  }
  for (size_t i = begin; i < end; ++i) {
    if (items[i].bracket != 0 && partner[i - begin] == kNoPartner) items[i].as_text = true;
  }
}

}  // namespace

struct RtfMathRoom::Pools {
  std::vector<std::unique_ptr<std::vector<Item>>> items;  // by the depth of the argument
  std::vector<size_t> partner;  // the partners of the ranges being written, innermost last
  std::vector<size_t> open, bars;
  std::string joined;  // the text of joined letters
};

RtfMathRoom::RtfMathRoom() : pools_(std::make_unique<Pools>()) {}
RtfMathRoom::~RtfMathRoom() = default;

namespace {

class RtfMathWriter {
 public:
  RtfMathWriter(std::string& out, RtfMathRoom& room)
      : out_(out), items_(room.pools().items), partner_(room.pools().partner), open_(room.pools().open),
        bars_(room.pools().bars), joined_(room.pools().joined) {}

  // The element that `open` opens ("{\\*\\me") holding `node`, flattened.
  void Argument(std::string_view open, const MathNode& node) {
    Put(open);
    Items(node);
    out_ += '}';
  }

  // Each argument's items and brackets' partners stand in room kept for
  // the depth of the argument, which later formulas use again: no
  // allocation for the arguments of a formula beyond the first ones.
  void Items(const MathNode& node) {
    // One plain run, as most scripts and many arguments are: as it is.
    const MathNode* only = &node;
    if (only->kind == MathKind::kRow && only->children.size() == 1) only = &only->children[0];
    if (only->kind == MathKind::kRun && !only->text.empty()) {
      const std::string_view text = OperatorText(only);
      if (BracketOf(only) == 0 && !NeedsOperandBefore(text) && !NeedsOperandAfter(text)) {
        WriteRun(*only, only->text, false);
        return;
      }
    }
    if (depth_ == items_.size()) items_.push_back(std::make_unique<std::vector<Item>>());
    std::vector<Item>& items = *items_[depth_++];
    items.clear();
    Flatten(node, items);
    JoinLetters(items);
    WriteRange(items, 0, items.size());
    --depth_;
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
    // The partners of the brackets, where the range holds any.
    bool brackets = false;
    for (size_t i = begin; i < end && !brackets; ++i) brackets = items[i].bracket != 0;
    const size_t base = partner_.size();
    if (brackets) {
      partner_.resize(base + (end - begin));
      PairBrackets(items, begin, end, partner_.data() + base, open_, bars_);
    }
    // The operator text of the item before (spaces, which LibreOffice
    // drops, aside), and whether one came yet since the argument or a
    // bracket opened.
    std::string_view before;
    bool first = true;
    for (size_t i = begin; i < end; ++i) {
      const Item& item = items[i];
      if (item.skipped) continue;
      if (item.node->kind == MathKind::kRun && item.node->run == RunClass::kSpace) {
        Write(items, i);
        continue;
      }
      const std::string_view text = item.op;
      const size_t other = brackets ? partner_[base + (i - begin)] : kNoPartner;
      const bool paired = other != kNoPartner;
      // Bars pair only as a delimiter: a bare one is StarMath's "or".
      if (paired && other > i &&
          (items[other].node->kind == MathKind::kScripts || IsBar(item.bracket) || HoldsTall(items, i + 1, other))) {
        if (first || !NeedsOperandAfter(before)) first = false;
        WritePair(items, i, other);
        before = {};
        i = other;
        continue;
      }
      if (paired && other < i && (first || NeedsOperandAfter(before))) InvisibleRun();  // (a+) and ()
      if (NeedsOperandBefore(text) && (first || NeedsOperandAfter(before))) InvisibleRun();
      Write(items, i);
      before = text;
      first = paired && other > i;  // (=a) as at the start
    }
    if (NeedsOperandAfter(before)) InvisibleRun();
    if (brackets) partner_.resize(base);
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
      Put(sub && sup ? "{\\*\\msSubSup" : sub ? "{\\*\\msSub" : "{\\*\\msSup");
      Put("{\\*\\me");
    }
    Put("{\\*\\md");
    Put("{\\*\\mdPr");
    Property("{\\*\\mbegChr ", BracketText(items[open].bracket));
    Property("{\\*\\mendChr ", BracketText(items[close].bracket));
    out_ += '}';
    Put("{\\*\\me");
    WriteRange(items, open + 1, close);
    Put("}}");
    if (scripted) {
      out_ += '}';
      if (!closing.children[1].absent()) Argument("{\\*\\msub", closing.children[1]);
      if (!closing.children[2].absent()) Argument("{\\*\\msup", closing.children[2]);
      out_ += '}';
    }
  }

  // Literal text, its length known where it is written: the elements'
  // openings are written whole ("{\\*\\msSup"), one append each.
  void Put(std::string_view text) { out_.append(text.data(), text.size()); }
  // A property group: `open` ("{\\*\\mchr ") and the value.
  void Property(std::string_view open, std::string_view value) {
    Put(open);
    AppendRtfText(value, out_);
    out_ += '}';
  }
  void InvisibleRun() {
    Put("{\\*\\mr ");
    AppendRtfText(kInvisibleOperand, out_);
    out_ += '}';
  }

  // The item at `i`, with the letters joined to it.
  void Write(std::vector<Item>& items, size_t i) {
    const MathNode& node = *items[i].node;
    if (node.kind == MathKind::kRun && items[i].joined > 1) {
      joined_.clear();
      for (size_t k = i; k < i + items[i].joined; ++k) joined_ += items[k].node->text;
      WriteRun(node, joined_, false);
      return;
    }
    switch (node.kind) {
      case MathKind::kRun: WriteRun(node, node.text, items[i].as_text); break;
      case MathKind::kScripts: WriteScripts(node); break;
      case MathKind::kPreScripts:
        Put("{\\*\\msPre");
        Argument("{\\*\\msub", node.children[1]);
        Argument("{\\*\\msup", node.children[2]);
        Argument("{\\*\\me", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kFraction:
        Put("{\\*\\mf");
        if (node.no_bar) Put("{\\*\\mfPr{\\*\\mtype noBar}}");
        Argument("{\\*\\mnum", node.children[0]);
        Argument("{\\*\\mden", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kRadical:
        Put("{\\*\\mrad");
        if (node.children[0].absent()) {
          Put("{\\*\\mradPr{\\*\\mdegHide on}}{\\*\\mdeg}");
        } else {
          Argument("{\\*\\mdeg", node.children[0]);
        }
        Argument("{\\*\\me", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kLargeOperator: WriteLargeOperator(node); break;
      case MathKind::kDelimited: WriteDelimited(node); break;
      case MathKind::kAccent:
        Put("{\\*\\macc");
        Put("{\\*\\maccPr");
        Property("{\\*\\mchr ", node.text);
        out_ += '}';
        Argument("{\\*\\me", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kBar:
        Put("{\\*\\mbar");
        out_ += node.over ? "{\\*\\mbarPr{\\*\\mpos top}}" : "{\\*\\mbarPr{\\*\\mpos bot}}";
        Argument("{\\*\\me", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kGroupChar:
        Put("{\\*\\mgroupChr");
        Put("{\\*\\mgroupChrPr");
        Property("{\\*\\mchr ", node.text);
        out_ += node.over ? "{\\*\\mpos top}{\\*\\mvertJc bot}}" : "{\\*\\mpos bot}{\\*\\mvertJc top}}";
        Argument("{\\*\\me", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kOverUnder:
        Put(node.over ? "{\\*\\mlimUpp" : "{\\*\\mlimLow");
        Argument("{\\*\\me", node.children[0]);
        Argument("{\\*\\mlim", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kFunction:
        Put("{\\*\\mfunc");
        Argument("{\\*\\mfName", node.children[0]);
        Argument("{\\*\\me", node.children[1]);
        out_ += '}';
        break;
      case MathKind::kMatrix: WriteMatrix(node); break;
      case MathKind::kStack:
        Put("{\\*\\meqArr");
        for (const MathNode& row : node.children) Argument("{\\*\\me", row);
        out_ += '}';
        break;
      case MathKind::kPhantom:
        Put("{\\*\\mphant");
        Put("{\\*\\mphantPr{\\*\\mshow off}}");
        Argument("{\\*\\me", node.children[0]);
        out_ += '}';
        break;
      case MathKind::kBox:
        Put("{\\*\\mborderBox");
        Argument("{\\*\\me", node.children[0]);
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
    Put(sub && sup ? "{\\*\\msSubSup" : sub ? "{\\*\\msSub" : "{\\*\\msSup");
    Argument("{\\*\\me", node.children[0]);
    if (sub) Argument("{\\*\\msub", node.children[1]);
    if (sup) Argument("{\\*\\msup", node.children[2]);
    out_ += '}';
  }

  void WriteLargeOperator(const MathNode& node) {
    const bool sub = !node.children[0].absent();
    const bool sup = !node.children[1].absent();
    Put("{\\*\\mnary");
    Put("{\\*\\mnaryPr");
    Property("{\\*\\mchr ", node.text);
    out_ += node.limits_under ? "{\\*\\mlimLoc undOvr}" : "{\\*\\mlimLoc subSup}";
    if (!sub) Put("{\\*\\msubHide on}");
    if (!sup) Put("{\\*\\msupHide on}");
    out_ += '}';
    if (sub) {
      Argument("{\\*\\msub", node.children[0]);
    } else {
      Put("{\\*\\msub}");
    }
    if (sup) {
      Argument("{\\*\\msup", node.children[1]);
    } else {
      Put("{\\*\\msup}");
    }
    Argument("{\\*\\me", node.children[2]);
    out_ += '}';
  }

  void WriteDelimited(const MathNode& node) {
    Put("{\\*\\md");
    // The properties in the order Office Math gives them: begChr, sepChr, endChr.
    Put("{\\*\\mdPr");
    Property("{\\*\\mbegChr ", node.open.view());
    if (!node.separator.empty()) Property("{\\*\\msepChr ", node.separator.view());
    Property("{\\*\\mendChr ", node.close.view());
    out_ += '}';
    for (const MathNode& part : node.children) Argument("{\\*\\me", part);
    out_ += '}';
  }

  void WriteMatrix(const MathNode& node) {
    size_t columns = 0;
    for (const MathNode& row : node.children) columns = std::max(columns, row.children.size());
    Put("{\\*\\mm");
    // Column alignment where it is not centred; every row as wide as the widest.
    if (node.text.find_first_not_of('c') != std::string::npos) {
      Put("{\\*\\mmPr{\\*\\mmcs");
      for (size_t i = 0; i < columns; ++i) {
        const char a = i < node.text.size() ? node.text[i] : 'c';
        Put("{\\*\\mmc{\\*\\mmcPr{\\*\\mcount 1}{\\*\\mmcJc ");
        out_ += a == 'l' ? "left" : a == 'r' ? "right" : "center";
        Put("}}}");
      }
      Put("}}");
    }
    const MathNode empty;
    for (const MathNode& row : node.children) {
      Put("{\\*\\mmr");
      for (size_t i = 0; i < columns; ++i) Argument("{\\*\\me", i < row.children.size() ? row.children[i] : empty);
      out_ += '}';
    }
    out_ += '}';
  }

  void WriteRun(const MathNode& node, std::string_view text, bool as_text) {
    // One character of the normal alphabet that needs no property, the most
    // common run: at once.
    if (text.size() == 1 && !as_text && !node.normal_text && node.variant == MathVariant::kNormal) {
      const char c = text[0];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '-' || c == '=' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == '.' ||
          c == '<' || c == '>' || c == '/' || c == ';' || c == ':' || c == '!' || c == '?') {
        Put("{\\*\\mr ");
        out_ += c;
        out_ += '}';
        return;
      }
    }
    Put("{\\*\\mr");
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
    if (normal) Put("{\\*\\mnor}");
    if (style != nullptr) {
      Put("{\\*\\msty ");
      out_ += style;
      out_ += '}';
    }
    if (!normal && style == nullptr) out_ += ' ';
    AppendRunText(node, text, normal);
    out_ += '}';
  }

  static bool HasLatinLetter(std::string_view text) {
    for (char c : text) {
      if (IsAsciiLetter(c)) return true;
    }
    return false;
  }

  static bool HasGreekLetter(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      // U+0370..U+03FF: lead byte 0xCD..0xCF
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xCD && c <= 0xCF) return true;
    }
    return false;
  }

  static bool MisreadByStarMath(std::string_view text) {
    for (unsigned char c : text) {
      if (c < 0x80 && StarMathMisreads(c)) return true;
    }
    return false;
  }

  // The run's characters, in its alphabet where Unicode has one.  In
  // normal text a straight quote would end StarMath's quoted text: it is
  // the closing quote that LaTeX prints for it.  A backslash would escape
  // what follows it in StarMath.
  void AppendRunText(const MathNode& node, std::string_view text, bool normal) {
    // ASCII that stays as it is, most runs: written at once.
    const bool same_letters =
        node.normal_text || node.variant == MathVariant::kNormal || node.variant == MathVariant::kUpright;
    bool plain = same_letters;
    for (size_t i = 0; plain && i < text.size(); ++i) {
      const char c = text[i];
      plain = static_cast<unsigned char>(c) < 0x80 && c != '\\' && !(normal && c == '"');
    }
    if (plain) {
      AppendRtfText(text, out_);
      return;
    }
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
  std::vector<std::unique_ptr<std::vector<Item>>>& items_;
  size_t depth_ = 0;
  std::vector<size_t>& partner_;
  std::vector<size_t>& open_;
  std::vector<size_t>& bars_;
  std::string& joined_;
};

}  // namespace

void AppendRtfText(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size();) {
    // Printable ASCII but the three that RTF escapes, a stretch at a time.
    size_t plain = i;
    while (plain < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[plain]);
      if (c < 0x20 || c >= 0x80 || c == '\\' || c == '{' || c == '}') break;
      ++plain;
    }
    if (plain > i) {
      out.append(text.data() + i, plain - i);
      i = plain;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      if (c >= 0x20) out += static_cast<char>(c);
      ++i;
      continue;
    }
    const Utf8Char ch = DecodeUtf8(text.substr(i));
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

void WriteRtfMath(const MathNode& row, bool display, std::string& out, RtfMathRoom& room) {
  out += display ? "{\\mmath{\\*\\moMathPara{\\*\\moMath" : "{\\mmath{\\*\\moMath";
  RtfMathWriter writer(out, room);
  writer.Items(row);
  out += display ? "}}}" : "}}";
}

void WriteRtfMath(const MathNode& row, bool display, std::string& out) {
  RtfMathRoom room;
  WriteRtfMath(row, display, out, room);
}
