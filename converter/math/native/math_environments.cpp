// The environments of the math reader (matrices, cases, array, the inner
// rows of amsmath) and the rows of a multi-line display.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "math/native/math_reader_state.h"

namespace {

// How an environment inside a formula is built from its cells.
enum class Shape : uint8_t {
  kMatrix,  // a matrix between `open` and `close`, its columns centred
  kArray,   // a matrix whose column specification follows \begin
  kCases,   // two columns aligned left, a brace before them (after for rcases)
  kAligned, // columns right and left aligned in turns
  kGathered,  // one centred column: a stack
};

struct Environment {
  const char* name;
  Shape shape;
  const char* open;
  const char* close;
  bool argument;  // alignedat{n}, subarray{c}: an argument to skip
};

// clang-format off
const Environment kEnvironments[] = {
  {"matrix",       Shape::kMatrix,   "",       "",       false},
  {"smallmatrix",  Shape::kMatrix,   "",       "",       false},
  {"pmatrix",      Shape::kMatrix,   "(",      ")",      false},
  {"bmatrix",      Shape::kMatrix,   "[",      "]",      false},
  {"Bmatrix",      Shape::kMatrix,   "{",      "}",      false},
  {"vmatrix",      Shape::kMatrix,   "|",      "|",      false},
  {"Vmatrix",      Shape::kMatrix,   "\u2016", "\u2016", false},
  {"array",        Shape::kArray,    "",       "",       false},
  {"cases",        Shape::kCases,    "{",      "",       false},
  {"dcases",       Shape::kCases,    "{",      "",       false},
  {"rcases",       Shape::kCases,    "",       "}",      false},
  {"aligned",      Shape::kAligned,  "",       "",       false},
  {"alignedat",    Shape::kAligned,  "",       "",       true},
  {"split",        Shape::kAligned,  "",       "",       false},
  {"gathered",     Shape::kGathered, "",       "",       false},
  {"subarray",     Shape::kGathered, "",       "",       true},
};
// clang-format on

const Environment* FindEnvironment(std::string_view name) {
  for (const Environment& environment : kEnvironments) {
    if (name == environment.name) return &environment;
  }
  return nullptr;
}

// The alignment letters of an array's column specification: l, c and r
// (p{..}, m{..} and b{..} columns as l); rules, @{..}, !{..}, >{..} and
// <{..} take no column, and *{n}{cols} repeats.
std::string ColumnAlignments(std::string_view spec, int depth = 0) {
  std::string columns;
  size_t i = 0;
  // The braced group at i, without its braces; i moves past it.
  auto group = [&spec, &i]() {
    while (i < spec.size() && spec[i] == ' ') ++i;
    if (i >= spec.size() || spec[i] != '{') return std::string_view();
    int level = 0;
    const size_t start = i + 1;
    for (; i < spec.size(); ++i) {
      if (spec[i] == '{') ++level;
      if (spec[i] == '}' && --level == 0) return spec.substr(start, i++ - start);
    }
    return spec.substr(start);
  };
  while (i < spec.size()) {
    const char c = spec[i++];
    if (c == 'l' || c == 'c' || c == 'r') {
      columns += c;
    } else if (c == 'p' || c == 'm' || c == 'b') {
      group();
      columns += 'l';
    } else if (c == '@' || c == '!' || c == '>' || c == '<') {
      group();
    } else if (c == '*' && depth < 4) {
      const std::string count(group());
      const std::string repeated = ColumnAlignments(group(), depth + 1);
      const int n = std::atoi(count.c_str());
      for (int k = 0; k < n && k < 64; ++k) columns += repeated;
    }
  }
  return columns;
}

}  // namespace

// The rows of an environment up to its \end{name}: cells split at &, rows at
// \\ (a \\ before the \end opens no row).  `name` empty: the rows of a
// display, up to the end of the source, each marking its display row.
static bool ReadCellRows(MathReader& reader, std::string_view name, bool cells_allowed, size_t at,
                         std::vector<NodeList>& rows, MathFormula* display) {
  rows.emplace_back(reader.arena());
  if (display != nullptr) {
    display->rows.emplace_back();
    reader.row_marks = &display->rows.back();
  }
  const unsigned stops = kAtCell | kAtRowEnd | (name.empty() ? 0u : static_cast<unsigned>(kAtEnd));
  for (;;) {
    // \intertext at the start of a display's row: a line of text of its own before it.
    reader.SkipSpace();
    if (display != nullptr && rows.back().empty() && reader.Peek() == '\\' && reader.PeekControl() == "intertext") {
      reader.ReadControl();
      MathDisplayRow text;
      text.text_between = true;
      text.numbered = false;
      text.cells.push_back(reader.ReadTextArgument(MathVariant::kNormal));
      if (reader.failed()) return false;
      display->rows.insert(display->rows.end() - 1, std::move(text));
      NodeList line(reader.arena());
      line.push_back(display->rows[display->rows.size() - 2].cells[0]);
      rows.insert(rows.end() - 1, std::move(line));
      reader.row_marks = &display->rows.back();
      continue;
    }
    rows.back().push_back(reader.ReadRow(stops));
    if (reader.failed()) return false;
    if (reader.Peek() == '&') {
      if (!cells_allowed) {
        reader.Fail("& in a display without columns");
        return false;
      }
      reader.TakeChar('&');
      continue;
    }
    if (reader.AtEnd()) {
      if (name.empty()) break;
      reader.Fail("\\begin{" + std::string(name) + "} without its \\end", at);
      return false;
    }
    if (reader.PeekControl() == "intertext") {
      // The line of text after a row that no \\ ended: the next row begins
      // with it (the \intertext above reads it), as in amsmath.
      if (display == nullptr) {
        reader.Fail("\\intertext out of place");
        return false;
      }
      rows.emplace_back(reader.arena());
      display->rows.emplace_back();
      reader.row_marks = &display->rows.back();
      continue;
    }
    const std::string_view control = reader.ReadControl();
    if (control == "end") {
      const std::string end = reader.ReadRawArgument("\\end");
      if (!reader.failed() && end != name) reader.Fail("\\end{" + end + "} for \\begin{" + std::string(name) + "}");
      break;
    }
    // \\, \\*, \\[2pt]: the next row.
    reader.TakeChar('*');
    std::string ignored;
    reader.ReadRawOptional(ignored);
    rows.emplace_back(reader.arena());
    if (display != nullptr) {
      display->rows.emplace_back();
      reader.row_marks = &display->rows.back();
    }
  }
  // The row that a \\ before the end opened stays out, as in LaTeX.
  const NodeList& last = rows.back();
  if (rows.size() > 1 && last.size() == 1 && last[0].kind == MathKind::kRow && last[0].children.empty()) {
    const bool marked = display != nullptr && (!display->rows.back().labels.empty() || !display->rows.back().tag.empty());
    if (!marked) {
      rows.pop_back();
      if (display != nullptr) display->rows.pop_back();
    }
  }
  return !reader.failed();
}

static MathNode MatrixOf(MathArena* arena, std::vector<NodeList> rows, std::string_view alignments) {
  MathNode matrix(arena, MathKind::kMatrix);
  matrix.text = arena->Keep(alignments);
  matrix.children.reserve(rows.size());
  for (NodeList& cells : rows) {
    MathNode row(arena);
    row.children = std::move(cells);
    matrix.children.push_back(std::move(row));
  }
  return matrix;
}

MathNode MathReader::ReadEnvironment(size_t at) {
  const std::string name = ReadRawArgument("\\begin");
  if (failed()) return MathNode::Absent();
  std::string_view bare = name;
  const bool star = !bare.empty() && bare.back() == '*';
  if (star) bare.remove_suffix(1);
  const Environment* environment = FindEnvironment(bare);
  if (environment == nullptr || (star && environment->shape != Shape::kMatrix)) {
    Fail("\\begin{" + name + "}", at);
    return MathNode::Absent();
  }
  GroupScope scope(*this);
  std::string alignments;
  std::string ignored;
  if (star) ReadRawOptional(ignored);  // mathtools' pmatrix*[r]
  if (environment->shape == Shape::kArray) {
    ReadRawOptional(ignored);  // the vertical position
    alignments = ColumnAlignments(ReadRawArgument("\\begin{array}"));
  } else if (environment->argument) {
    ReadRawArgument(name.c_str());
  }
  if (environment->shape == Shape::kCases) alignments = "ll";
  // The rows inside mark the display row they stand in.
  std::vector<NodeList> rows;
  if (!ReadCellRows(*this, name, environment->shape != Shape::kGathered, at, rows, nullptr)) {
    return MathNode::Absent();
  }
  if (environment->shape == Shape::kAligned) {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    for (size_t i = 0; i < columns; ++i) alignments += i % 2 == 0 ? 'r' : 'l';
  }
  if (environment->shape == Shape::kGathered) {
    MathNode stack(arena(), MathKind::kStack);
    stack.display_rows = bare == "gathered";
    for (auto& row : rows) stack.children.push_back(std::move(row[0]));
    return stack;
  }
  MathNode matrix = MatrixOf(arena(), std::move(rows), alignments);
  matrix.display_rows = environment->shape == Shape::kAligned;
  if (environment->open[0] == '\0' && environment->close[0] == '\0') return matrix;
  MathNode fence(arena(), MathKind::kDelimited);
  fence.open = environment->open;
  fence.close = environment->close;
  fence.children.push_back(std::move(matrix));
  return fence;
}

void MathReader::ReadDisplayRows(MathLayout layout, MathFormula& formula) {
  const bool cells = layout == MathLayout::kAligned || layout == MathLayout::kEqnarray;
  std::vector<NodeList> rows;
  if (!ReadCellRows(*this, "", cells, 0, rows, &formula)) return;
  for (size_t i = 0; i < rows.size(); ++i) formula.rows[i].cells = std::move(rows[i]);
}

bool MathReader::TakeInnerRows(MathFormula& formula) {
  MathNode& body = formula.rows[0].cells[0];
  if (body.children.size() != 1 || !body.children[0].display_rows) return false;
  MathNode inner = std::move(body.children[0]);
  MathDisplayRow marks = std::move(formula.rows[0]);
  formula.rows.clear();
  formula.layout = inner.kind == MathKind::kStack ? MathLayout::kGathered : MathLayout::kAligned;
  for (MathNode& row : inner.children) {
    MathDisplayRow display;
    display.cells = NodeList(arena());
    if (inner.kind == MathKind::kStack) {
      display.cells.push_back(std::move(row));
    } else {
      display.cells = std::move(row.children);
    }
    formula.rows.push_back(std::move(display));
  }
  // The display's own number, tag and labels stay with its first row; the
  // caller gives the display one number.
  formula.rows[0].numbered = marks.numbered;
  formula.rows[0].tag = std::move(marks.tag);
  formula.rows[0].tag_star = marks.tag_star;
  formula.rows[0].labels = std::move(marks.labels);
  return true;
}
