// The source, rows, atoms and scripts of the math reader.
#include <algorithm>
#include <utility>

#include "core/utf8.h"
#include "math/native/math_reader_state.h"
#include "math/native/math_symbols.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run class of an atom as its neighbours see it: a scripted atom is its
// base's, a group is ordinary.
RunClass ClassOf(const MathNode& atom) {
  if (atom.kind == MathKind::kRun) return atom.run;
  // A scripts node keeps its base in the first slot, so =^{a} still counts as a relation and )^2
  // still closes a bracket.
  if (atom.kind == MathKind::kScripts && !atom.children.empty()) return ClassOf(atom.children[0]);
  if (atom.kind == MathKind::kOverUnder) return atom.run;
  return RunClass::kOrdinary;
}

bool IsFunctionName(const MathNode& atom) {
  if (atom.kind == MathKind::kRun) return atom.run == RunClass::kFunctionName;
  if (atom.kind == MathKind::kScripts || atom.kind == MathKind::kOverUnder) {
    return IsFunctionName(atom.children[0]);
  }
  return false;
}

bool IsEmptyRow(const MathNode& node) { return node.kind == MathKind::kRow && node.children.empty(); }

// What ends the operand of a large operator: a relation, punctuation, or
// an operator that adds (LaTeX's \sum_i a_i + b sums the a_i alone).
bool EndsTheOperand(const MathNode& atom) {
  const RunClass run = ClassOf(atom);
  if (run == RunClass::kRelation || run == RunClass::kPunctuation) return true;
  // Other binary signs go on to the texts below, so in \sum a \times b + c the operand is a \times
  // b. A sign that carries scripts is not a plain run and does not end the operand.
  if (run != RunClass::kBinary || atom.kind != MathKind::kRun) return false;
  return atom.text == "+" || atom.text == "-" || atom.text == "\u00B1" || atom.text == "\u2213";
}

// What cannot be the argument of a function name: \sin = ... has none.
bool TakesNoArgument(const MathNode& atom) {
  const RunClass run = ClassOf(atom);
  return atom.absent() || run == RunClass::kRelation || run == RunClass::kBinary ||
         run == RunClass::kPunctuation || run == RunClass::kClosing;
}

bool IsRowMark(std::string_view name) {
  return name == "label" || name == "tag" || name == "nonumber" || name == "notag";
}

bool IsInfixFraction(std::string_view name) {
  return name == "over" || name == "choose" || name == "atop" || name == "above" ||
         name == "brace" || name == "brack";
}

}  // namespace

// A level is one scope, not one brace: a braced script opens two, in AttachScripts and in
// ReadGroup, so fifty of them nested reach the limit of 100 and the next one fails. The count
// rises even then, because the destructor takes it down in either case.
MathReader::GroupScope::GroupScope(MathReader& reader)
    : reader_(reader), variant_(reader.variant_), display_style_(reader.display_style_) {
  if (++reader_.depth_ > kMathNestingLimit) {
    reader_.Fail("nesting deeper than " + std::to_string(kMathNestingLimit));
  }
}

MathReader::GroupScope::~GroupScope() {
  --reader_.depth_;
  reader_.variant_ = variant_;
  reader_.display_style_ = display_style_;
}

void MathReader::Fail(const std::string& what, size_t at) {
  // Callers may report a problem of their own while they unwind; the first one stays. The text
  // must not be empty, because failed() asks nothing else.
  if (failed()) return;
  problem_ = what;
  problem_at_ = at;
  pos_ = src_.size();  // every loop ends at the end of the source
}

void MathReader::SkipSpaceSlow() {
  while (!AtEnd()) {
    const char c = src_[pos_];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++pos_;
    } else if (c == '%') {
      while (!AtEnd() && src_[pos_] != '\n') ++pos_;
    } else {
      break;
    }
  }
}

// The position must hold a backslash. What was found is kept by position alone, which holds as
// long as src_ stays the same; the empty name of a backslash at the very end is not kept.
std::string_view MathReader::PeekControl() const {
  // The rows, atoms and commands ask for the same name in turn: found once.
  if (peeked_at_ == pos_) return peeked_;
  const size_t start = pos_ + 1;
  if (start >= src_.size()) return {};
  size_t end = start;
  while (end < src_.size() && IsLetter(src_[end])) ++end;
  // No letter follows, so the name is the single byte there: \, gives a comma, while \frac12 stops
  // at the digit and gives frac.
  if (end == start) end = start + 1;
  peeked_at_ = pos_;
  peeked_ = src_.substr(start, end - start);
  return peeked_;
}

std::string_view MathReader::ReadControl() {
  const std::string_view name = PeekControl();
  pos_ += 1 + name.size();
  if (!name.empty() && IsLetter(name[0])) {
    while (!AtEnd() && (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\n' || src_[pos_] == '\r')) {
      ++pos_;
    }
  }
  return name;
}

// Blanks and comments are skipped even when the answer is false. `c` must not be '\0', since Peek
// returns that at the end of the source.
bool MathReader::TakeChar(char c) {
  SkipSpace();
  if (Peek() != c) return false;
  ++pos_;
  return true;
}

MathNode MathReader::Run(std::string_view text, RunClass run) const {
  MathNode node;
  node.kind = MathKind::kRun;
  node.text = text;
  node.run = run;
  // Stamped at reading time: a command that changes the variant has to set it before it reads its
  // argument.
  node.variant = variant_;
  return node;
}

// Looks and consumes nothing. A }, & or ] that is not among `stops` answers false and goes on to
// ReadAtom, which reports the first two as problems but reads a ] as a closing bracket.
bool MathReader::AtStop(unsigned stops) {
  const char c = Peek();
  if (c == '}') return (stops & kAtBrace) != 0;
  if (c == '&') return (stops & kAtCell) != 0;
  if (c == ']') return (stops & kAtBracket) != 0;
  if (c != '\\') return false;
  const std::string_view name = PeekControl();
  if (name == "\\" || name == "cr") return (stops & kAtRowEnd) != 0;
  // amsmath ends a row of cells before an \intertext that follows it
  // without \\ (the rows' reader sees whether a display takes one).
  if (name == "intertext") return (stops & kAtRowEnd) != 0 && (stops & kAtCell) != 0;
  if (name == "end") return (stops & kAtEnd) != 0;
  if (name == "right" || name == "middle") return (stops & kAtRight) != 0;
  // This covers the commands alone; relations, signs and punctuation are known by class once read,
  // and EndsTheOperand tests them.
  if (stops & kAtOperandEnd) return IsRowMark(name) || IsInfixFraction(name);
  return false;
}

void MathReader::ReadRowMark(std::string_view name) {
  if (name == "label") {
    // Read even when no row takes marks, or the braces would turn up as atoms of the formula.
    // Labels add up, whereas a later \tag replaces an earlier one.
    const std::string label = ReadRawArgument("\\label");
    if (row_marks != nullptr) row_marks->labels.push_back(label);
  } else if (name == "tag") {
    const bool star = TakeChar('*');
    const std::string tag = ReadRawArgument("\\tag");
    if (row_marks != nullptr) {
      row_marks->tag = tag;
      row_marks->tag_star = star;
    }
  } else if (row_marks != nullptr) {
    row_marks->numbered = false;
  }
}

// The row before an infix \over (and kin) is its numerator, the rest of the
// group its denominator.
static MathNode InfixFraction(MathArena* arena_, std::string_view name, MathNode numerator, MathNode denominator) {
  MathNode fraction(arena_);
  fraction.kind = MathKind::kFraction;
  fraction.children.reserve(2);
  // n \choose k becomes a fraction without a bar inside a ( ) fence; \atop has neither bar nor
  // fence.
  fraction.no_bar = name != "over" && name != "above";
  fraction.children.push_back(std::move(numerator));
  fraction.children.push_back(std::move(denominator));
  MathNode row(arena_);
  if (name == "choose" || name == "brace" || name == "brack") {
    MathNode fence(arena_);
    fence.kind = MathKind::kDelimited;
    fence.open = name == "choose" ? "(" : name == "brace" ? "{" : "[";
    fence.close = name == "choose" ? ")" : name == "brace" ? "}" : "]";
    fence.children.push_back(std::move(fraction));
    row.children.push_back(std::move(fence));
  } else {
    row.children.push_back(std::move(fraction));
  }
  return row;
}

MathNode MathReader::ReadRow(unsigned stops) {
  MathNode row(arena_);
  // Most rows inside a formula are short; those of a whole formula or cell
  // are not: room made once, few moves.
  row.children.reserve((stops & ~kAtOperandEnd) == 0 || (stops & kAtCell) != 0 ? 16 : 4);
  while (!failed()) {
    SkipSpace();
    // The operand flag is masked out because a row does not end at \label or \over: it handles
    // both below.
    if (AtEnd() || AtStop(stops & ~kAtOperandEnd)) break;
    const size_t start = pos_;
    if (Peek() == '\\') {
      const std::string_view name = PeekControl();
      if (IsRowMark(name)) {
        ReadControl();
        ReadRowMark(name);
        continue;
      }
      if (IsInfixFraction(name)) {
        ReadControl();
        // The thickness is passed over and not kept: for a \above 1pt b the first loop takes the
        // 1, the second the pt.
        if (name == "above") {
          while (!AtEnd() && Peek() != '\\' && Peek() != '{' && !IsLetter(Peek())) ++pos_;
          while (!AtEnd() && IsLetter(Peek())) ++pos_;  // the width's unit
        }
        // The rest of the row, under the same stops, is the denominator. `name` is a view of the
        // source, so it outlasts the peeking done in this call.
        MathNode denominator = ReadRow(stops);
        return InfixFraction(arena_, name, std::move(row), std::move(denominator));
      }
    }
    MathNode atom = ReadScriptedAtom(stops);
    if (failed()) break;
    // Each turn has to move the position; an atom that consumed nothing would otherwise be read
    // again without end.
    if (pos_ == start) {
      Fail("nothing read");
      break;
    }
    if (atom.absent()) continue;
    // {}^{14}_{6}C: scripts on an empty group before an atom are its prescripts.
    if (atom.kind == MathKind::kScripts && IsEmptyRow(atom.children[0])) {
      SkipSpace();
      const size_t save = pos_;
      if (!AtEnd() && !AtStop(stops)) {
        MathNode base = ReadScriptedAtom(stops);
        // In {}^2 + x the plus cannot be a base: the position goes back, the scripts stay on the
        // empty group and the plus is read as the next atom.
        if (!failed() && !base.absent() && !TakesNoArgument(base) && ClassOf(base) != RunClass::kOpening) {
          atom.kind = MathKind::kPreScripts;
          atom.children[0] = std::move(base);
        } else if (!failed()) {
          pos_ = save;
        }
      }
    }
    row.children.push_back(std::move(atom));
  }
  return row;
}

MathNode MathReader::ReadOperand(unsigned stops) {
  MathNode operand(arena_);
  int open = 0;  // brackets opened in the operand: it ends outside them only
  while (!failed()) {
    SkipSpace();
    if (AtEnd() || AtStop(open > 0 ? stops : stops | kAtOperandEnd)) break;
    const size_t save = pos_;
    // An atom is classed only after it is read, so one that ends the operand has to be undone:
    // position, variant and display style all go back before the row reads it again.
    const MathVariant variant = variant_;
    const bool display = display_style_;
    MathNode atom = ReadScriptedAtom(stops);
    if (failed()) break;
    if (pos_ == save) {
      Fail("nothing read");
      break;
    }
    // In \sum (a+b) + c the first plus is met with one bracket open and stays; the second is met
    // with none and ends the operand.
    if (open == 0 && EndsTheOperand(atom)) {
      pos_ = save;
      variant_ = variant;
      display_style_ = display;
      break;
    }
    if (ClassOf(atom) == RunClass::kOpening) ++open;
    if (ClassOf(atom) == RunClass::kClosing && open > 0) --open;
    if (!atom.absent()) operand.children.push_back(std::move(atom));
  }
  return operand;
}

MathNode MathReader::ReadScriptedAtom(unsigned stops) {
  MathNode atom = ReadAtom();
  if (failed() || atom.absent()) return atom;
  AttachScripts(atom);
  if (failed()) return atom;
  if (atom.kind == MathKind::kLargeOperator) {
    // Slots 0 and 1 hold the scripts and 2 the operand, so the node must arrive with three slots.
    // In \sum_i \sum_j a the inner sum, its operand included, is the operand of the outer.
    atom.children[2] = ReadOperand(stops);
    return atom;
  }
  if (!IsFunctionName(atom)) return atom;
  // A function name takes the atom after it as its argument, or the
  // brackets that open there up to their closing one.
  SkipSpace();
  if (AtEnd() || AtStop(stops | kAtOperandEnd)) return atom;
  const size_t save = pos_;
  const MathVariant variant = variant_;
  const bool display = display_style_;
  MathNode argument = ReadScriptedAtom(stops);
  // Tested before any rewind: moving pos_ back would undo the jump to the end by which Fail stops
  // the loops.
  if (failed()) return atom;
  if (TakesNoArgument(argument)) {
    pos_ = save;
    variant_ = variant;
    display_style_ = display;
    return atom;
  }
  MathNode row(arena_);
  // \sin(a(b)c) counts 1, 2, 1, 0 and takes it all, both outer brackets included; \sin x y takes x
  // alone. The shapes of brackets are not compared, so [0,1) closes too.
  if (ClassOf(argument) == RunClass::kOpening) {
    int open = 1;
    row.children.push_back(std::move(argument));
    while (open > 0 && !failed()) {
      SkipSpace();
      if (AtEnd() || AtStop(stops)) break;
      const size_t start = pos_;
      MathNode next = ReadScriptedAtom(stops);
      if (pos_ == start && !failed()) Fail("nothing read");
      if (failed()) break;
      const RunClass run = ClassOf(next);
      if (run == RunClass::kOpening) ++open;
      if (run == RunClass::kClosing) --open;
      if (!next.absent()) row.children.push_back(std::move(next));
    }
  } else {
    row.children.push_back(std::move(argument));
  }
  MathNode function(arena_);
  function.kind = MathKind::kFunction;
  function.children.reserve(2);
  function.children.push_back(std::move(atom));
  function.children.push_back(std::move(row));
  return function;
}

void MathReader::AttachScripts(MathNode& atom) {
  // \limits and \nolimits follow a large operator or a function name.
  for (;;) {
    SkipSpace();
    if (Peek() != '\\') break;
    const std::string_view name = PeekControl();
    if (name != "limits" && name != "nolimits" && name != "displaylimits") break;
    const size_t at = pos_;
    ReadControl();
    // \displaylimits depends on the style at this point; of several such commands the last one
    // decides.
    const bool under = name == "limits" || (name == "displaylimits" && display_style_);
    if (atom.kind == MathKind::kLargeOperator) {
      atom.limits_under = under;
    } else if (atom.kind == MathKind::kRun && atom.run == RunClass::kFunctionName) {
      atom.limits_under = under;
    } else {
      Fail("\\" + std::string(name) + " after no operator", at);
      return;
    }
  }
  SkipSpace();
  if (Peek() != '^' && Peek() != '_' && Peek() != '\'') return;  // most atoms carry no script
  // Absent means no script, which differs from the empty row of x^{}: that one fills its slot, and
  // a second ^ is then an error.
  MathNode sub = MathNode::Absent();
  MathNode sup = MathNode::Absent();
  // True while the superscript holds nothing but primes. Then a ^ may still add to it, as in x'^2;
  // after x^2 a prime is refused.
  bool primes_only = false;
  for (;;) {
    SkipSpace();
    const char c = Peek();
    const size_t at = pos_;
    if (c == '\'') {
      if (!sup.absent() && !primes_only) {
        Fail("a prime after a superscript", at);
        return;
      }
      if (sup.absent()) sup = MathNode(arena_);
      primes_only = true;
      // '' is one double prime, as LaTeX sets it close (and as Unicode has it).
      int count = 0;
      while (Peek() == '\'') {
        ++pos_;
        ++count;
      }
      static const char* const kPrimes[] = {"\u2032", "\u2033", "\u2034", "\u2057"};
      // Five primes give one quadruple prime and one single: count goes 5, 1, -3.
      for (; count > 0; count -= 4) sup.children.push_back(Run(kPrimes[std::min(count, 4) - 1], RunClass::kOrdinary));
      continue;
    }
    if (c != '^' && c != '_') break;
    ++pos_;
    MathNode& slot = c == '^' ? sup : sub;
    if (!slot.absent() && !(c == '^' && primes_only)) {
      Fail(c == '^' ? "double superscript" : "double subscript", at);
      return;
    }
    MathNode argument;
    {
      GroupScope scope(*this);
      argument = ReadArgument();
    }
    if (failed()) return;
    if (c == '^' && primes_only) {
      slot.children.push_back(std::move(argument));  // x'^2 is x^{\prime 2}
      primes_only = false;
    } else {
      slot = std::move(argument);
      if (c == '^') primes_only = false;
    }
  }
  if (sub.absent() && sup.absent()) return;

  if (atom.kind == MathKind::kLargeOperator) {
    atom.children[0] = std::move(sub);
    atom.children[1] = std::move(sup);
    return;
  }
  // The label of \overbrace is its superscript, that of \underbrace its subscript.
  if (atom.kind == MathKind::kGroupChar) {
    MathNode& label = atom.over ? sup : sub;
    if (!label.absent()) {
      MathNode limit(arena_);
      limit.kind = MathKind::kOverUnder;
      limit.over = atom.over;
      limit.children.push_back(std::move(atom));
      limit.children.push_back(std::move(label));
      // Cleared so that the label is not attached twice. The other script, if there is one, goes
      // on to the scripts node below, around the labelled brace.
      label = MathNode::Absent();
      atom = std::move(limit);
      if (sub.absent() && sup.absent()) return;
    }
  }
  // \lim_{n\to\infty} sets its limit under the name in a display, as \max
  // does (the name's run says whether it takes limits there).
  if (atom.kind == MathKind::kRun && atom.run == RunClass::kFunctionName && atom.limits_under) {
    atom.limits_under = false;
    // Subscript first: \max_a^b puts a under the name, then b over that pair. The run class on
    // each wrapper lets ClassOf see a function name still.
    for (MathNode* limit : {&sub, &sup}) {
      if (limit->absent()) continue;
      MathNode wrapped(arena_);
      wrapped.kind = MathKind::kOverUnder;
      wrapped.over = limit == &sup;
      wrapped.run = RunClass::kFunctionName;
      wrapped.children.push_back(std::move(atom));
      wrapped.children.push_back(std::move(*limit));
      atom = std::move(wrapped);
    }
    return;
  }
  MathNode scripts(arena_);
  scripts.kind = MathKind::kScripts;
  scripts.children.reserve(3);
  scripts.children.push_back(std::move(atom));
  // Both slots are filled, an absent script included, so the places stay fixed whatever the order
  // in the source: x^2_1 and x_1^2 give the same node.
  scripts.children.push_back(std::move(sub));
  scripts.children.push_back(std::move(sup));
  atom = std::move(scripts);
}

MathNode MathReader::ReadAtom() {
  const size_t at = pos_;
  const char c = Peek();
  if (c == '{') return ReadGroup();
  if (c == '\\') {
    const std::string_view name = ReadControl();
    if (name.empty()) {
      Fail("a \\ at the end", at);
      return MathNode::Absent();
    }
    return ReadCommand(name, at);
  }
  // A script or prime with no atom before it stands on an empty base.
  if (c == '^' || c == '_' || c == '\'') return MathNode(arena_);
  switch (c) {
    case '}': Fail("a } without its {", at); return MathNode::Absent();
    case '&': Fail("& outside an array or aligned rows", at); return MathNode::Absent();
    case '#': Fail("#", at); return MathNode::Absent();
    case '$': Fail("$ inside the formula", at); return MathNode::Absent();
    case ']':
    case ')':
    case '[':
    case '(':
    default: break;
  }
  if (c == '~') {
    ++pos_;
    return Run("\u00A0", RunClass::kSpace);
  }
  if (IsDigit(c)) {
    const size_t start = pos_;
    // A dot belongs to the number only before a digit: 3.14 is one run, while in 3. the dot is an
    // atom of its own.
    while (!AtEnd() && (IsDigit(Peek()) || (Peek() == '.' && pos_ + 1 < src_.size() && IsDigit(src_[pos_ + 1])))) {
      ++pos_;
    }
    return Run(src_.substr(start, pos_ - start), RunClass::kNumber);
  }
  if (static_cast<unsigned char>(c) >= 0x80) {
    const Utf8Char ch = DecodeUtf8(src_.substr(pos_));
    if (!ch.valid) {
      Fail("a byte that is no UTF-8 character", at);
      return MathNode::Absent();
    }
    pos_ += ch.length;
    return Run(src_.substr(at, ch.length), RunClass::kOrdinary);
  }
  if (static_cast<unsigned char>(c) < 0x20) {
    Fail("a control character", at);
    return MathNode::Absent();
  }
  ++pos_;
  if (c == '*') return Run("\u2217", RunClass::kBinary);  // set as the centred asterisk
  return Run(src_.substr(at, 1), IsLetter(c) ? RunClass::kOrdinary : ClassOfCharacter(c));
}

MathNode MathReader::ReadGroup() {
  const size_t at = pos_;
  ++pos_;  // {
  MathNode row(arena_);
  {
    GroupScope scope(*this);
    // The group passes on just its own stop, so a & or ] that would end the row outside does not
    // end it in here.
    row = ReadRow(kAtBrace);
  }
  if (failed()) return row;
  if (Peek() != '}') {
    Fail("a { without its }", at);
    return row;
  }
  ++pos_;
  return row;
}

MathNode MathReader::ReadArgument() {
  SkipSpace();
  const size_t at = pos_;
  if (AtEnd()) {
    Fail("an argument missing at the end", at);
    return MathNode::Absent();
  }
  const char c = Peek();
  if (c == '{') return ReadGroup();
  if (c == '\\') {
    GroupScope scope(*this);
    const std::string_view name = ReadControl();
    if (name.empty()) {
      Fail("a \\ at the end", at);
      return MathNode::Absent();
    }
    MathNode node = ReadCommand(name, at);
    if (node.absent() && !failed()) Fail("\\" + std::string(name) + " where an argument belongs", at);
    return node;
  }
  if (c == '}' || c == '^' || c == '_' || c == '&' || c == '#' || c == '$' || c == '\'') {
    Fail(std::string(1, c) + " where an argument belongs", at);
    return MathNode::Absent();
  }
  // One digit only, as TeX takes it: x^12 is x^1 followed by 2.
  if (IsDigit(c)) {
    ++pos_;
    return Run(src_.substr(at, 1), RunClass::kNumber);
  }
  return ReadAtom();
}

std::string MathReader::ReadRawArgument(const char* what) {
  SkipSpace();
  const size_t at = pos_;
  if (Peek() != '{') {
    Fail(std::string(what) + " without its argument", at);
    return "";
  }
  int depth = 0;
  for (size_t i = pos_; i < src_.size(); ++i) {
    if (src_[i] == '\\') {
      ++i;  // an escaped brace counts for nothing
    } else if (src_[i] == '{') {
      ++depth;
    } else if (src_[i] == '}' && --depth == 0) {
      std::string text(src_.substr(pos_ + 1, i - pos_ - 1));
      pos_ = i + 1;
      return text;
    }
  }
  Fail("a { without its }", at);
  return "";
}

// Returns false both when there is no [ and when its ] is missing; the second case also sets a
// problem, so failed() tells them apart. `text` is written only on success.
bool MathReader::ReadRawOptional(std::string& text) {
  SkipSpace();
  if (Peek() != '[') return false;
  const size_t at = pos_;
  int depth = 0;
  for (size_t i = pos_ + 1; i < src_.size(); ++i) {
    if (src_[i] == '{') ++depth;
    if (src_[i] == '}') --depth;
    if (src_[i] == ']' && depth == 0) {
      text = std::string(src_.substr(pos_ + 1, i - pos_ - 1));
      pos_ = i + 1;
      return true;
    }
  }
  Fail("a [ without its ]", at);
  return false;
}

MathReadResult MathReader::Read(MathLayout layout) {
  MathReadResult result;
  MathFormula& formula = result.formula;
  formula.layout = layout;
  display_style_ = layout != MathLayout::kInline;
  if (layout == MathLayout::kInline || layout == MathLayout::kDisplay) {
    formula.rows.emplace_back();
    formula.rows.back().cells = NodeList(arena_);
    // Marks go to this row while ReadRow runs; no row is added in that time, which could move the
    // row and spoil the pointer.
    row_marks = &formula.rows.back();
    MathNode row = ReadRow(0);
    if (!failed() && !AtEnd()) Fail(Peek() == '&' ? "& outside an array or aligned rows" : "\\" + std::string(PeekControl()));
    formula.rows.back().cells.push_back(std::move(row));
    if (!failed() && layout == MathLayout::kDisplay) TakeInnerRows(formula);
  } else {
    ReadDisplayRows(layout, formula);
  }
  result.ok = !failed();
  result.problem = problem_;
  result.problem_at = problem_at_;
  return result;
}

MathReadResult ReadMath(std::string_view source, MathLayout layout, MathArena* arena) {
  std::unique_ptr<MathArena> own;
  if (arena == nullptr) {
    own = std::make_unique<MathArena>();
    arena = own.get();
  }
  MathReader reader(source, arena);
  MathReadResult read = reader.Read(layout);
  // The nodes point into the arena, so an arena made here travels with the result; with a caller's
  // arena the pointer stays null.
  read.formula.arena = std::move(own);
  return read;
}

MathReadResult MathReader::ReadInner(std::string_view source, MathLayout layout) {
  // A fresh reader: position, style, nesting count and row marks start anew, so a \label in here
  // does not mark the outer row, and problem_at counts from the start of this inner source.
  MathReader inner(source, arena_);
  MathReadResult read = inner.Read(layout);
  read.formula.arena.reset();  // the nodes stand in this reader's arena
  return read;
}
