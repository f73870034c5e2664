// The tree of a formula: what the math reader makes of LaTeX math source and
// what the writers walk.  It knows nothing of RTF or of the scanner of
// running text.
//
// Every node is one struct; its kind says which fields and which children it
// uses (listed at each kind).  Text is UTF-8.  An absent part (a script that
// is not there, a root without a degree) is a node of kind kNone, so that the
// children of a kind always stand at the same places.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

enum class MathKind : uint8_t {
  kNone,           // an absent part
  kRow,            // children side by side
  kRun,            // `text` in one style (`run`, `variant`, `normal_text`)
  kScripts,        // children: base, subscript, superscript
  kPreScripts,     // children: base, subscript, superscript, written before the base
  kFraction,       // children: numerator, denominator; `no_bar` for \binom and \atop
  kRadical,        // children: degree (kNone for a square root), radicand
  kLargeOperator,  // `text` the operator; children: lower limit, upper limit, operand;
                   // `limits_under` sets the limits under and over it
  kDelimited,      // `open`, `close` ("" for none), `separator` (\middle); children:
                   // the parts between the separators
  kAccent,         // `text` the combining accent; child: base
  kBar,            // \overline (`over`) and \underline; child: base
  kGroupChar,      // \overbrace (`over`, `text` the brace) and \underbrace; child: base
  kOverUnder,      // children: base, limit; `over` puts the limit above, else below
  kFunction,       // children: name, argument
  kMatrix,         // children: rows (kRow of cells, each a kRow); `text` one of l, c, r
                   // per column (missing columns are centred)
  kStack,          // children: rows set under each other, centred (\substack, gathered)
  kPhantom,        // child: what takes up the room, not shown
  kBox,            // child: what \boxed frames
};

// What a run is to the spacing of math (and to a reader that rebuilds
// operators from the runs).
enum class RunClass : uint8_t {
  kOrdinary,     // a letter, a symbol, a name
  kNumber,       // digits and their decimal point
  kBinary,       // + - \times ...
  kRelation,     // = < \leq \to ...
  kOpening,      // ( [ \langle ...
  kClosing,      // ) ] \rangle ...
  kPunctuation,  // , ; \colon
  kSpace,        // the width of \, \quad ... as space characters
  kText,         // \text, \mbox: ordinary text
  kFunctionName, // \sin, \max, \operatorname
};

// The alphabet of a run's letters: LaTeX's math fonts.
enum class MathVariant : uint8_t {
  kNormal,        // letters italic, the rest upright, as math sets them
  kUpright,       // \mathrm, \operatorname, uppercase Greek
  kItalic,        // \mathit
  kBold,          // \mathbf
  kBoldItalic,    // \boldsymbol of a letter
  kScript,        // \mathcal, \mathscr
  kFraktur,       // \mathfrak
  kDoubleStruck,  // \mathbb
  kSansSerif,     // \mathsf
  kMonospace,     // \mathtt
};

// A delimiter's character (at most four bytes of UTF-8), or none: held in
// the node itself, which keeps nodes small to move.
class MathGlyph {
 public:
  MathGlyph() = default;
  MathGlyph(std::string_view text) {  // NOLINT: a glyph is its text
    const size_t n = text.size() < 4 ? text.size() : 4;
    std::memcpy(bytes_, text.data(), n);
    bytes_[n] = '\0';
  }
  MathGlyph(const char* text) : MathGlyph(std::string_view(text)) {}          // NOLINT
  MathGlyph(const std::string& text) : MathGlyph(std::string_view(text)) {}   // NOLINT
  std::string_view view() const { return bytes_; }
  bool empty() const { return bytes_[0] == '\0'; }

 private:
  char bytes_[5] = {};
};

struct MathNode {
  MathKind kind = MathKind::kRow;
  RunClass run = RunClass::kOrdinary;
  MathVariant variant = MathVariant::kNormal;
  bool normal_text = false;   // kRun: text of the document's text font (\text)
  bool over = false;          // kBar, kGroupChar, kOverUnder: above the base
  bool no_bar = false;        // kFraction
  bool limits_under = false;  // kLargeOperator; kRun of a function name: \lim's limit under it
  bool display_rows = false;  // kMatrix, kStack: the rows of split, aligned or gathered
  std::string text;
  MathGlyph open, close, separator;  // kDelimited
  std::vector<MathNode> children;

  static MathNode Absent() {
    MathNode node;
    node.kind = MathKind::kNone;
    return node;
  }
  bool absent() const { return kind == MathKind::kNone; }
};

// Whether a node shows anything: more than spaces and empty groups.
inline bool ShowsAnything(const MathNode& node) {
  if (node.kind == MathKind::kRun) return node.run != RunClass::kSpace && !node.text.empty();
  if (node.kind == MathKind::kRow) {
    for (const MathNode& child : node.children) {
      if (ShowsAnything(child)) return true;
    }
    return false;
  }
  return node.kind != MathKind::kNone;
}

// One row of a displayed formula: what it shows, split at its & into
// cells, and how it is numbered.
struct MathDisplayRow {
  std::vector<MathNode> cells;     // each a kRow; one cell for a row without &
  bool numbered = true;            // no \nonumber or \notag in it
  std::string tag;                 // the text of its \tag, shown in place of a number
  bool tag_star = false;           // \tag*: shown without parentheses
  std::vector<std::string> labels; // its \label names, in order
  bool text_between = false;       // \intertext: a line of text between the rows, its one cell
};

// How the rows of a formula are laid out, which follows from its environment.
enum class MathLayout : uint8_t {
  kInline,     // $...$, \(...\), math: one row, in the text
  kDisplay,    // \[...\], $$...$$, displaymath, equation: one row, centred
  kAligned,    // align, flalign, split and aligned alone in a display: cells
               // right and left aligned in turns, from the & of each row
  kEqnarray,   // eqnarray: three cells, right, centre, left
  kGathered,   // gather, gathered alone in a display: every row centred
  kMultline,   // multline: first row left, last row right, the rest centred
};

struct MathFormula {
  MathLayout layout = MathLayout::kInline;
  std::vector<MathDisplayRow> rows;  // at least one
};
