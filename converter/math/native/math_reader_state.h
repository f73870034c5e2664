// What the files of the math reader share: the reader over one source,
// with its position, the style in force, and the display row that \label
// and \tag belong to.  math_reader.cpp reads rows, atoms and scripts,
// math_commands.cpp the commands, math_environments.cpp the environments
// and the rows of a display, math_text.cpp the text of \text and \mbox.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/native/math_alphabets.h"
#include "math/native/math_reader.h"
#include "math/native/math_tree.h"

// Where a row ends: what the row reader stops at (and leaves unread).
enum StopAt : unsigned {
  kAtBrace = 1,     // }
  kAtCell = 2,      // &
  kAtRowEnd = 4,    // \\ and \cr
  kAtEnd = 8,       // \end
  kAtRight = 16,    // \right and \middle
  kAtBracket = 32,  // ] of an optional argument
  kAtOperandEnd = 64,  // a relation, + or -, punctuation: the end of a large operator's operand
};

class MathReader {
 public:
  // Reads `source` into nodes whose lists and made texts stand in `arena`.
  MathReader(std::string_view source, MathArena* arena) : src_(source), arena_(arena) {}
  MathReadResult Read(MathLayout layout);
  // What reads a formula inside this one's text: into the same arena.
  MathReadResult ReadInner(std::string_view source, MathLayout layout);
  MathArena* arena() const { return arena_; }

  // --- math_reader.cpp: the source, rows, atoms, scripts
  bool failed() const { return !problem_.empty(); }
  // Ends the reading: the first problem is the one reported.
  void Fail(const std::string& what, size_t at);
  void Fail(const std::string& what) { Fail(what, pos_); }
  bool AtEnd() const { return pos_ >= src_.size(); }
  char Peek() const { return AtEnd() ? '\0' : src_[pos_]; }
  // Skips blanks, line ends and comments, which math ignores (asked for at
  // every turn, so the common case, nothing to skip, is seen inline).
  void SkipSpace() {
    if (pos_ < src_.size() && static_cast<unsigned char>(src_[pos_]) > ' ' && src_[pos_] != '%') return;
    SkipSpaceSlow();
  }
  void SkipSpaceSlow();
  // The name of the control sequence at the position (which holds a
  // backslash), without moving: "frac", "\\", "{" ...
  std::string_view PeekControl() const;
  // Reads the control sequence at the position and the blanks after a word.
  std::string_view ReadControl();
  bool TakeChar(char c);
  // Reads a row up to one of `stops` (left unread) or the end of the source.
  MathNode ReadRow(unsigned stops);
  // One atom at the position with its scripts; kNone for what adds nothing.
  MathNode ReadScriptedAtom(unsigned stops);
  MathNode ReadAtom();
  // A macro argument: a group, a control sequence or one character.
  MathNode ReadArgument();
  // A braced argument read as raw source (a \label name, an array column
  // specification); empty and a problem when there is none.
  std::string ReadRawArgument(const char* what);
  // [..] after a command: true and its source when there is one.
  bool ReadRawOptional(std::string& text);
  // A group { ... } that the position opens.
  MathNode ReadGroup();
  // A run of `text`, which must live as long as the tree: a slice of the
  // source, a table's text, or one kept in the arena.
  MathNode Run(std::string_view text, RunClass run) const;
  // The style in force for letters: \mathbf and kin set it for their argument.
  MathVariant variant() const { return variant_; }
  bool display_style() const { return display_style_; }

  // --- math_commands.cpp
  // The command `name` (read already) and its arguments.
  MathNode ReadCommand(std::string_view name, size_t at);
  // A delimiter after \left, \right, \middle, \big: its characters.
  bool ReadDelimiter(std::string_view& text);

  // --- math_environments.cpp
  MathNode ReadEnvironment(size_t at);
  // The rows of a display of `layout` up to the end of the source.
  void ReadDisplayRows(MathLayout layout, MathFormula& formula);
  // A display that is one split, aligned or gathered alone: its rows.
  bool TakeInnerRows(MathFormula& formula);

  // --- math_text.cpp
  // The braced argument of \text and kin, in `variant`.
  MathNode ReadTextArgument(MathVariant variant);

  // The display row that \label, \tag and \nonumber mark.
  MathDisplayRow* row_marks = nullptr;

  // Keeps the style (and the nesting count) of a group: what a group
  // changes ends with it.
  class GroupScope {
   public:
    explicit GroupScope(MathReader& reader);
    ~GroupScope();
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

   private:
    MathReader& reader_;
    MathVariant variant_;
    bool display_style_;
  };
  void set_variant(MathVariant v) { variant_ = v; }
  void set_display_style(bool on) { display_style_ = on; }
  size_t pos() const { return pos_; }
  // Moves to `at` (text reading copies its characters itself).
  void MoveTo(size_t at) { pos_ = at < src_.size() ? at : src_.size(); }
  std::string_view source() const { return src_; }

 private:
  void AttachScripts(MathNode& atom);
  MathNode ReadOperand(unsigned stops);
  bool AtStop(unsigned stops);
  void ReadRowMark(std::string_view name);

  std::string_view src_;
  MathArena* arena_;
  size_t pos_ = 0;
  mutable size_t peeked_at_ = static_cast<size_t>(-1);  // where PeekControl looked last
  mutable std::string_view peeked_;
  std::string problem_;
  size_t problem_at_ = 0;
  MathVariant variant_ = MathVariant::kNormal;
  bool display_style_ = false;
  int depth_ = 0;
};
