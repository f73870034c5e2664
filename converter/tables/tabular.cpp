#include "tables/tabular.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion.h"
#include "core/dimensions.h"
#include "core/environments.h"
#include "core/late_output.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "math/formulas.h"
#include "tables/table_writer.h"

namespace {

constexpr int kProvisionalWidth = 2000;  // a column until its p{} width is read
constexpr size_t kMaxWidthText = 120;    // characters of one p{} width

// The columns that a specification declares, 1-based like the table's
// columns (entry 0 serves none).
struct ColumnDesign {
  std::vector<int> CellSize{0};          // twips
  std::vector<bool> CellBorderLeft{false};
  std::vector<bool> CellBorderRight{false};
};

void AddColumn(Conversion& q, ColumnDesign& d, char letter, bool border_left) {
  TabularState& t = q.tabular;
  ++t.ncell;
  t.CellJustif.push_back(letter);
  d.CellSize.push_back(kProvisionalWidth);
  d.CellBorderLeft.push_back(border_left);
  d.CellBorderRight.push_back(false);
}

bool IsColumnLetter(char c) { return c == 'c' || c == 'l' || c == 'r' || c == 'p'; }

// Under -k a p{} width is read as LaTeX reads a length; one that cannot be
// measured here (or over long) keeps the provisional width.
int KeptWidth(Conversion& q, const std::string& text) {
  const Length length = TextLength(q, text);
  WarnKeptLength(q, length, "a p{} column", StrFormat("%d twips taken", kProvisionalWidth).c_str());
  return length.how == Length::kMeasured ? length.twips : kProvisionalWidth;
}

// One character inside the braces of a p{} width; the closing brace reads
// the width (a number and the two characters after it as the unit) for the
// last column.  Returns whether the braces are still open.
bool WidthTextCharacter(Conversion& q, char c, std::string& CellSizeChar, ColumnDesign& d) {
  const int column = q.tabular.ncell;
  if (c == '}') {
    Trace(q, "\nTabular-p=%s", CellSizeChar.c_str());
    d.CellSize[column] = q.KeepGoing ? KeptWidth(q, CellSizeChar) : TextDimensionToTwips(q, CellSizeChar);
    Trace(q, "\nCell Size (twips)=%d", d.CellSize[column]);
    return false;
  }
  if (CellSizeChar.size() >= kMaxWidthText) {
    if (!q.KeepGoing) error(q, "Tabular paragraph size > 120 chars");
    return true;  // -k: the width is read from its first characters
  }
  CellSizeChar += c;
  Trace(q, " '%c'", c);
  return true;
}

// The text of the braced group that starts at spec[i] (after its braces),
// with i left after the group; an empty text where no group starts.
std::string TakeGroup(const std::string& spec, size_t& i) {
  if (i >= spec.size() || spec[i] != '{') return "";
  const size_t begin = ++i;
  for (int depth = 1; i < spec.size(); ++i) {
    if (spec[i] == '{') ++depth;
    if (spec[i] == '}' && --depth == 0) return spec.substr(begin, i++ - begin);
  }
  return spec.substr(begin);
}

constexpr size_t kExpandedSpecLimit = 1000;  // a *{n}{...} expands no further

// Under -k a column specification is read as the array package reads it,
// and then written in the letters the exact reading knows: blanks are
// dropped, *{n}{cols} repeats its columns, @{...}, !{...}, >{...} and <{...}
// (text between or around columns) are dropped, m{w} and b{w} are p{w}, and
// a column type of a package (X, S, D{.}{.}{2}, ...) is an l column.  The
// exact rules end the run at any of these.
std::string NormalizeColumnSpec(const std::string& spec) {
  std::string out;
  for (size_t i = 0; i < spec.size() && out.size() < kExpandedSpecLimit;) {
    const char c = spec[i++];
    if (c == 'l' || c == 'c' || c == 'r' || c == '|') {
      out += c;
    } else if (c == 'p' || c == 'm' || c == 'b') {
      out += "p{" + TakeGroup(spec, i) + "}";
    } else if (c == '*') {
      const int times = std::atoi(TakeGroup(spec, i).c_str());
      const std::string columns = NormalizeColumnSpec(TakeGroup(spec, i));
      for (int n = 0; n < times && out.size() < kExpandedSpecLimit; ++n) out += columns;
    } else if (c == '@' || c == '!' || c == '>' || c == '<') {
      TakeGroup(spec, i);
    } else if (IsAsciiLetter(c)) {
      out += 'l';
      while (i < spec.size() && spec[i] == '{') TakeGroup(spec, i);
    } else if (c == '{') {
      TakeGroup(spec, --i);
    }
    // Blanks and anything else: nothing.
  }
  if (out.size() > kExpandedSpecLimit) out.resize(kExpandedSpecLimit);
  return out;
}

// Reads the columns of a specification such as "|l|c|p{3cm}|": a letter
// counts a column, a run of '|' gives the next column its left border (one
// after the last column is its right border), and p{...} sets the width of
// the p column before it.
void ScanColumnSpec(Conversion& q, const std::string& TabularParam, ColumnDesign& d) {
  TabularState& t = q.tabular;
  t.ncell = 0;
  t.CellJustif.assign(1, ' ');
  bool pcell = false;        // inside the braces of a p{} width
  bool border_next = false;  // a '|' waits for the next column
  std::string CellSizeChar;
  char previous = 0;
  for (char c : TabularParam) {
    Trace(q, "<%c>", c);
    if (pcell) {
      pcell = WidthTextCharacter(q, c, CellSizeChar, d);
    } else if (c == '{' && previous == 'p') {
      pcell = true;
      CellSizeChar.clear();
      Trace(q, "pcell = TRUE!");
    } else if (c == '|') {
      border_next = true;
    } else if (IsColumnLetter(c)) {
      AddColumn(q, d, c, border_next);
      border_next = false;
    } else {
      error(q, StrFormat("Abnormal character '%c'[x%2x] in tabular p{}(%s)", c,
                         static_cast<unsigned char>(c), TabularParam.c_str()));
    }
    previous = c;
  }
  // A table needs a cell to hold its text: one that declares no column gets
  // a plain left-aligned one.
  if (t.ncell == 0) {
    warning(q, StrFormat("\\begin{tabular} at line %d declares no column, one l column used",
                         static_cast<int>(q.linenumber)));
    AddColumn(q, d, 'l', border_next);
    border_next = false;
  }
  if (border_next) d.CellBorderRight[t.ncell] = true;
}

void Rowstrcat(Conversion& q, const std::string& addstring) {
  q.tabular.RowModel += addstring;
  q.tabular.HlineTop += addstring;
}

}  // namespace

// The width of every l, c and r column: the 17 cm line shared by the
// columns of the table (and of the page's multicols), with one share left
// over.
int DefaultCellSize(Conversion& q) {
  const long long columns = q.para.NumberColumns;
  const float quotient = static_cast<float>(17 - (columns - 1)) /
                         static_cast<float>(columns * q.tabular.ncell + 1);
  return DimenToTwips(q, quotient, "cm");
}

// Right edges add up the widths; a sum beyond int is held at its end.
int AddWidth(int cellx, int width) {
  long long sum = static_cast<long long>(cellx) + width;
  if (sum > INT_MAX) sum = INT_MAX;
  if (sum < INT_MIN) sum = INT_MIN;
  return static_cast<int>(sum);
}

// The row placed like the paragraphs of the environment around the table.
const char* RowPosition(int mode) {
  switch (mode) {
    case kLevelCenter: return "\\trqc";
    case kLevelFlushRight: return "\\trqr";
    case kLevelFlushLeft: return "\\trql";
    default: return "";
  }
}

std::string JustificationText(const Conversion& q, int column) {
  const TabularState& t = q.tabular;
  if (column < 1 || column > t.ncell) return "";
  const int margin = 5 * q.curr_fontsize[q.iEnvCount];
  switch (t.CellJustif[column]) {
    case 'c': return "\\qc ";
    case 'l':
    case 'p': return StrFormat("\\li%d\\ri%d\\ql ", margin, margin);
    case 'r': return StrFormat("\\li%d\\ri%d\\qr ", margin, margin);
    default: return "";
  }
}

namespace {

void BuildRowStrings(Conversion& q, const ColumnDesign& d) {
  TabularState& t = q.tabular;
  t.RowModel = "\n";
  t.HlineTop = "\n";
  Rowstrcat(q, "\\trowd ");
  if (q.ParDone == 0) {
    warning(q, StrFormat("\\begin{tabular} within a paragraph at line %d, \\par inserted",
                         static_cast<int>(q.linenumber)));
    CmdPar(q, 0);
  }
  Rowstrcat(q, RowPosition(q.environ_mode[q.iEnvCount - 1]));
  const int default_size = DefaultCellSize(q);
  int cellx = 0;
  for (int i = 1; i <= t.ncell; ++i) {
    t.HlineTop += "\\clbrdrt\\brdrs";
    std::string cell;
    if (d.CellBorderLeft[i]) cell += "\\clbrdrl\\brdrs ";
    if (d.CellBorderRight[i]) cell += "\\clbrdrr\\brdrs ";
    cellx = AddWidth(cellx, t.CellJustif[i] == 'p' ? d.CellSize[i] : default_size);
    cell += StrFormat("\\cellx%d ", cellx);
    Rowstrcat(q, cell);
  }
  Rowstrcat(q, "\n\\pard\\intbl " + JustificationText(q, 1));
}

}  // namespace

void StartRow(Conversion& q) {
  q.writer->tables->row_definition(q);
  q.tabular.row_begin = q.fRtf.tell();
  q.tabular.TabularColumn = 1;
  q.IgnoreSpaces = 1;
}

bool RowHasText(const Conversion& q) {
  const size_t begin = q.tabular.row_begin;
  if (q.fRtf.tell() > begin) return true;
  const std::vector<LateSlot>& slots = q.late.slots();
  return !slots.empty() && slots.back().pos >= begin;
}

void EndRowWithText(Conversion& q) {
  if (RowHasText(q)) q.writer->tables->end_row(q);
}

void PutThinCells(Conversion& q) {
  for (int i = 0; i < q.tabular.ncell; ++i) q.fRtf.put("\\sl-1\\cell");
  q.fRtf.put("\\row");
}

namespace {

bool InTabularLevel(const Conversion& q) { return q.environ_type[q.iEnvCount] == kLevelTabular; }

// Under -k: the optional position argument before the column list is read
// and dropped, and the column list is read as LaTeX reads it.
void KeptColumnSpec(Conversion& q, std::string& TabularParam) {
  std::string position;
  GetOptParam(q, position, 127);
  std::string spec;
  GetParam(q, spec, 1023);
  TabularParam = NormalizeColumnSpec(spec);
  if (TabularParam != spec || !position.empty()) {
    warning(q, StrFormat("column specification %s at line %d read as %s", spec.c_str(),
                         static_cast<int>(q.linenumber), TabularParam.c_str()),
            "column specification read as LaTeX reads it", spec);
  }
}

void BeginTabular(Conversion& q) {
  std::string TabularParam;
  if (q.KeepGoing) {
    KeptColumnSpec(q, TabularParam);
  } else {
    GetParam(q, TabularParam, 127);
  }
  PushEnvironment(q, kLevelTabular);
  Trace(q, "\nTabular params=%s", TabularParam.c_str());
  ColumnDesign design;
  ScanColumnSpec(q, TabularParam, design);
  BuildRowStrings(q, design);
  DropParagraphStart(q);
  StartRow(q);
}

void EndTabular(Conversion& q) {
  // A stray \end{tabular} ends the run at the level check, with no row
  // written for it.
  if (InTabularLevel(q)) {
    EndRowWithText(q);
    q.writer->tables->end_rows(q);
  }
  PopEnvironment(q, kLevelTabular);
}

void ToConsole(Conversion& q, const std::string& text) { WarningText(q, text); }

void TabularStar(Conversion& q, bool begin) {
  if (begin) {
    ToConsole(q, "Begin of environment: TABULAR*  \n");
    q.fRtf.put("{\\v\\par ***begin of environment: TABULAR*   ***\\par}");
  } else {
    ToConsole(q, "End of environment: TABULAR*  \n");
    q.fRtf.put("{\\v\\par ***end of environment: TABULAR*  ***\\par}");
  }
}

}  // namespace

void CmdTabular(Conversion& q, int code) {
  switch (code) {
    case kBeginFlag | kLevelTabular: BeginTabular(q); break;
    case kLevelTabular: EndTabular(q); break;
    case kBeginFlag | kTabularStar: TabularStar(q, true); break;
    case kTabularStar: TabularStar(q, false); break;
    default: break;
  }
}


// table and table*: floats that are not converted as such; banners mark
// where they stood and their body is converted in place.
void CmdTable(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const int which = code & ~kBeginFlag;
  if (which != kTable && which != kTableStar) return;
  if (begin) {
    ToConsole(q, StrFormat("\n%s: WARNING: Following environment cannot be converted completely!",
                           q.progname.c_str()));
    ToConsole(q, "\nSome parts of this environment have to be converted and corrected by hand");
    if (which == kTable) {
      ToConsole(q, "Begin of environment: TABLE\n");
      q.fRtf.put("{\\v\\par ***begin of environment: TABLE ***\\par}");
    } else {
      ToConsole(q, "Begin of environment: TABLE*  \n");
      q.fRtf.put("{\\v\\par ***begin of environment: TABLE*   ***\\par}");
    }
    q.writer->tables->float_begin(q);
    return;
  }
  q.writer->tables->float_end(q);
  if (which == kTable) {
    ToConsole(q, "End of environment: TABLE\n");
    q.fRtf.put("{\\v\\par ***end of environment: TABLE ***\\par}");
  } else {
    ToConsole(q, "End of environment: TABLE*  \n");
    q.fRtf.put("{\\v\\par ***end of environment: TABLE*  ***\\par}");
  }
}

void CmdHline(Conversion& q, int) { q.writer->tables->hline(q); }

void CmdCline(Conversion& q, int) { q.writer->tables->cline(q); }

void TabulationChar(Conversion& q) {
  // In an amsmath display & aligns the rows, which the converted text does
  // not: it stands for nothing.
  if (InAlignedDisplay(q)) return;
  if (!InTabularLevel(q)) {
    warning(q, " & not in tabular environment, ignored");
    return;
  }
  TabularState& t = q.tabular;
  q.IgnoreSpaces = 1;
  // A cell past the declared columns would stand outside the row's cell
  // definitions, where word processors drop it: its text joins the last cell.
  if (t.TabularColumn >= t.ncell) {
    warning(q, StrFormat(" & past the last column at line %d, text joined to the last cell",
                         static_cast<int>(q.linenumber)));
    return;
  }
  q.writer->tables->next_cell(q);
}

void TabularDbleSlash(Conversion& q) {
  if (!InTabularLevel(q)) {
    warning(q, " \\\\ not in tabular environment, ignored");
    return;
  }
  q.writer->tables->end_row(q);
  StartRow(q);
}
