#include "document/boxes.h"

#include <string>

#include "conversion.h"
#include "core/current_input.h"
#include "core/dimensions.h"
#include "core/environments.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/paragraphs.h"

namespace {

// A thin single border a point away from the text: LaTeX's \fbox rule.
constexpr const char* kFrame = "\\chbrdr\\brdrs\\brdrw10\\brsp20 ";

constexpr int kWholeArgument = 1 << 30;

// The bracketed arguments of a box that the RTF has no use for (a width, a
// position, a height) are read and dropped.
void SkipOptionalArguments(Conversion& q, int count) {
  std::string dropped;
  for (int i = 0; i < count; ++i) GetOptParam(q, dropped, 1023);
}

// Converts a text held in memory as the text of a box: in a group of its
// own that starts with `rtf`, its blanks ties.
void ConvertBoxTextOf(Conversion& q, const std::string& text, const std::string& rtf) {
  PushEnvironment(q, kLevelGroup);
  q.fRtf.put(rtf);
  const int outer = q.mbox;
  q.mbox = 1;
  ConvertString(q, text);
  q.mbox = outer;
  PopEnvironment(q, kLevelGroup);
}

// \raisebox's lift as RTF's raise or drop, in half-points.  A lift quillet
// cannot measure (a length command it does not know) leaves the text on the
// baseline.
std::string RaiseOf(Conversion& q, const std::string& lift) {
  const Length length = TextLength(q, lift);
  if (length.how != Length::kMeasured) {
    warning(q, StrFormat("\\raisebox{%s} at line %d not measured, its text set on the baseline", lift.c_str(),
                         static_cast<int>(q.linenumber)),
            "\\raisebox lift not measured", lift);
    return "";
  }
  const int half_points = length.twips / 10;
  if (half_points == 0) return "";
  return half_points > 0 ? StrFormat("\\up%d ", half_points) : StrFormat("\\dn%d ", -half_points);
}

// A table cell is a block of paragraphs already: a box in it breaks no
// paragraph, so that the cell does not begin with an empty one.
bool InTableCell(const Conversion& q) { return q.environ_mode[q.iEnvCount] == kLevelTabular; }

// The paragraphs of a \parbox: a block of their own, without first-line
// indents, as LaTeX sets a box of paragraphs.
void ConvertParagraphBlock(Conversion& q, const std::string& text) {
  const bool in_cell = InTableCell(q);
  PushEnvironment(q, kLevelGroup);
  q.parindent[q.iEnvCount] = 0;
  if (!in_cell) DoParCmd(q);
  ConvertString(q, text);
  if (!in_cell) DoParCmd(q);
  PopEnvironment(q, kLevelGroup);
}

std::string ReadArgument(Conversion& q) {
  std::string text;
  GetParam(q, text, kWholeArgument);
  return text;
}

// The size TeX gives a box, "to 2in" or "spread 1em" up to the box's brace,
// is read and dropped: the box keeps its natural width.  A box whose text
// does not start with a brace has none to drop.
void SkipBoxSize(Conversion& q) {
  int ch = q.fTex.get();
  while (ch == ' ' || ch == '\t' || ch == '\n') ch = q.fTex.get();
  if (ch == 't' || ch == 's') {
    constexpr int kLongestSize = 200;
    for (int n = 0; n < kLongestSize && ch != '{' && ch != '}' && ch != kEnd; ++n) {
      ch = q.fTex.get();
    }
  }
  if (ch != kEnd) q.fTex.unget();
}

// The argument that follows as the text of a box.
void ConvertBoxText(Conversion& q, const char* rtf) { ConvertBoxTextOf(q, ReadArgument(q), rtf); }

}  // namespace

void CmdBox(Conversion& q, int code) {
  switch (code) {
    case kBoxMake:
      SkipOptionalArguments(q, 2);
      ConvertBoxText(q, "");
      return;
    case kBoxFrame:
      SkipOptionalArguments(q, 2);
      ConvertBoxText(q, kFrame);
      return;
    case kBoxFbox:
      ConvertBoxText(q, kFrame);
      return;
    case kBoxRaise: {
      const std::string lift = ReadArgument(q);
      SkipOptionalArguments(q, 2);
      ConvertBoxTextOf(q, ReadArgument(q), RaiseOf(q, lift));
      return;
    }
    case kBoxParbox: {
      SkipOptionalArguments(q, 3);
      ReadArgument(q);  // the width
      ConvertParagraphBlock(q, ReadArgument(q));
      return;
    }
    case kBoxSave:
    case kBoxSaveWidth: {
      const std::string name = ReadArgument(q);
      if (code == kBoxSaveWidth) SkipOptionalArguments(q, 2);
      q.boxes.saved[name] = ReadArgument(q);
      return;
    }
    case kBoxUse: {
      // A box never saved is empty, as in LaTeX.
      const auto found = q.boxes.saved.find(ReadArgument(q));
      if (found != q.boxes.saved.end()) ConvertBoxTextOf(q, found->second, "");
      return;
    }
    case kBoxTexLine:
      SkipBoxSize(q);
      ConvertBoxText(q, "");
      return;
    case kBoxTexVertical:
      SkipBoxSize(q);
      PushEnvironment(q, kLevelGroup);
      ConvertString(q, ReadArgument(q));
      PopEnvironment(q, kLevelGroup);
      return;
    default:
      return;
  }
}

// A minipage is a block of paragraphs in a level of its own, opened as an
// undefined environment's is (so that under -k an \end of another closes it
// as one), without first-line indents.
void CmdMinipage(Conversion& q, int code) {
  if (code & kBeginFlag) {
    const bool in_cell = InTableCell(q);
    SkipOptionalArguments(q, 3);
    ReadArgument(q);  // the width
    PushEnvironment(q, kLevelUndefined);
    q.parindent[q.iEnvCount] = 0;
    if (!in_cell) DoParCmd(q);
    q.IgnoreSpaces = 1;  // its first paragraph starts at its first word
    return;
  }
  if (q.KeepGoing && !CloseLevelsBeforeRange(q, kLevelUndefined, kLevelUndefined, "\\end{minipage}")) {
    warning(q, StrFormat("\\end{minipage} at line %d closes no open environment, skipped",
                         static_cast<int>(q.linenumber)),
            "\\end without its \\begin skipped", "minipage");
    return;
  }
  const bool in_cell = q.iEnvCount > 0 && q.environ_mode[q.iEnvCount - 1] == kLevelTabular;
  if (!in_cell) DoParCmd(q);
  PopEnvironment(q, kLevelUndefined);
}
