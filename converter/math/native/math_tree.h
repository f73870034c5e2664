// The tree of a formula: what the math reader makes of LaTeX math source and
// what the writers walk.  It knows nothing of RTF or of the scanner of
// running text.
//
// Every node is one struct; its kind says which fields and which children it
// uses (listed at each kind).  Text is UTF-8.  An absent part (a script that
// is not there, a root without a degree) is a node of kind kNone, so that the
// children of a kind always stand at the same places.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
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

struct MathNode;

// The memory of one formula's tree: the nodes' lists and the texts made
// while reading (those of the source and the symbol tables are not
// copied).  Everything is given back at once with the arena, so that a
// formula of many small parts costs a few allocations, not one a part.
class MathArena {
 public:
  MathArena() = default;
  MathArena(const MathArena&) = delete;
  MathArena& operator=(const MathArena&) = delete;
  ~MathArena() {
    for (char* chunk : chunks_) ::operator delete(chunk);
  }
  void* Allocate(size_t bytes) {
    constexpr size_t kAlign = alignof(std::max_align_t);
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (bytes > left_) {
      chunk_size_ = chunk_size_ * 2 > bytes ? chunk_size_ * 2 : bytes * 2;
      chunks_.push_back(static_cast<char*>(::operator new(chunk_size_)));
      next_ = chunks_.back();
      left_ = chunk_size_;
    }
    void* at = next_;
    next_ += bytes;
    left_ -= bytes;
    return at;
  }
  // Gives everything back for the next formula, keeping the largest chunk.
  void Reset() {
    if (chunks_.empty()) return;
    char* keep = chunks_.back();  // the last chunk is the largest
    for (size_t i = 0; i + 1 < chunks_.size(); ++i) ::operator delete(chunks_[i]);
    chunks_.assign(1, keep);
    next_ = keep;
    left_ = chunk_size_;
  }
  // A copy of `text` that lives as long as the arena.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    char* at = static_cast<char*>(Allocate(text.size()));
    std::memcpy(at, text.data(), text.size());
    return std::string_view(at, text.size());
  }

 private:
  std::vector<char*> chunks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t chunk_size_ = 2048;
};

// The children of a node: a list that grows in the arena it was given (or,
// without one, on the heap), whose nodes are moved by a few words.
class NodeList {
 public:
  NodeList() = default;
  explicit NodeList(MathArena* arena) : arena_(arena) {}
  NodeList(const NodeList& other);
  NodeList& operator=(const NodeList& other);
  NodeList(NodeList&& other) noexcept
      : data_(other.data_), size_(other.size_), capacity_(other.capacity_), arena_(other.arena_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  NodeList& operator=(NodeList&& other) noexcept;
  ~NodeList() { Release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  MathNode& operator[](size_t i);
  const MathNode& operator[](size_t i) const;
  MathNode* begin() { return data_; }
  MathNode* end();
  const MathNode* begin() const { return data_; }
  const MathNode* end() const;
  MathNode& back();
  const MathNode& back() const;
  void reserve(size_t n) {
    if (n > capacity_) Grow(n);
  }
  // n copies of `node` in place of what the list held.
  void assign(size_t n, const MathNode& node);
  void push_back(MathNode&& node);
  void push_back(const MathNode& node);

 private:
  void Grow(size_t n);
  void Release();

  MathNode* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
  MathArena* arena_ = nullptr;  // null: the heap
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
  // The source's text, a symbol table's, or one kept in the tree's arena:
  // it lives as long as the source and the tree.
  std::string_view text;
  MathGlyph open, close, separator;  // kDelimited
  NodeList children;

  MathNode() = default;
  explicit MathNode(MathArena* arena, MathKind of = MathKind::kRow) : kind(of), children(arena) {}

  static MathNode Absent() {
    MathNode node;
    node.kind = MathKind::kNone;
    return node;
  }
  bool absent() const { return kind == MathKind::kNone; }
};

inline MathNode& NodeList::operator[](size_t i) { return data_[i]; }
inline const MathNode& NodeList::operator[](size_t i) const { return data_[i]; }
inline MathNode* NodeList::end() { return data_ + size_; }
inline const MathNode* NodeList::end() const { return data_ + size_; }
inline MathNode& NodeList::back() { return data_[size_ - 1]; }
inline const MathNode& NodeList::back() const { return data_[size_ - 1]; }

inline void NodeList::assign(size_t n, const MathNode& node) {
  MathArena* arena = arena_;
  Release();
  arena_ = arena;
  reserve(n);
  for (size_t i = 0; i < n; ++i) push_back(node);
}

inline void NodeList::Grow(size_t n) {
  if (n < 4) n = 4;
  MathNode* data = arena_ != nullptr ? static_cast<MathNode*>(arena_->Allocate(n * sizeof(MathNode)))
                                     : static_cast<MathNode*>(::operator new(n * sizeof(MathNode)));
  for (uint32_t i = 0; i < size_; ++i) {
    new (data + i) MathNode(std::move(data_[i]));
    data_[i].~MathNode();
  }
  if (arena_ == nullptr) ::operator delete(data_);
  data_ = data;
  capacity_ = static_cast<uint32_t>(n);
}

// The nodes of a list in an arena own nothing outside it (their texts are
// views, their lists stand in the arena too: push_back sees to it), so the
// arena gives them back whole, unvisited.
inline void NodeList::Release() {
  if (arena_ == nullptr) {
    for (uint32_t i = 0; i < size_; ++i) data_[i].~MathNode();
    ::operator delete(data_);
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
}

inline void NodeList::push_back(MathNode&& node) {
  if (arena_ != nullptr && node.children.arena_ == nullptr && !node.children.empty()) {
    // A node whose list is on the heap: its list moves into the arena first.
    NodeList moved(arena_);
    moved.reserve(node.children.size());
    for (MathNode& child : node.children) moved.push_back(std::move(child));
    node.children = std::move(moved);
  }
  if (size_ == capacity_) Grow(capacity_ * 2);
  new (data_ + size_++) MathNode(std::move(node));
}

inline void NodeList::push_back(const MathNode& node) {
  push_back(MathNode(node));
}

// A copy stands where the original does: in its arena, or on the heap.
inline NodeList::NodeList(const NodeList& other) : arena_(other.arena_) {
  reserve(other.size_);
  for (const MathNode& node : other) push_back(node);
}

inline NodeList& NodeList::operator=(const NodeList& other) {
  if (this != &other) {
    NodeList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

inline NodeList& NodeList::operator=(NodeList&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    arena_ = other.arena_;
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  return *this;
}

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
  NodeList cells;                  // each a kRow; one cell for a row without &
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
  // The memory of the tree, which the rows use: declared first, so that it
  // goes last (null where the reader was given an arena of the caller's).
  std::unique_ptr<MathArena> arena;
  MathLayout layout = MathLayout::kInline;
  std::vector<MathDisplayRow> rows;  // at least one
};
