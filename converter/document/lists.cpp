#include "document/lists.h"

#include <algorithm>

#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/fatal.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/list_table.h"
#include "document/references.h"
#include "document/paragraphs.h"

namespace {

constexpr int kEnumLevelLimit = 100;
constexpr int kListExitStatus = 1;  // what the enumerate limits end the run with

void Put(Conversion& q, const std::string& text) { q.fRtf.put(text); }

bool IsListKind(int code) {
  return code == kLevelItemize || code == kLevelEnumerate || code == kLevelDescription;
}

// The enumerate limits speak to standard error alone and end the run with a
// status of their own.
[[noreturn]] void EnumLevelFatal(Conversion& q, const std::string& text) {
  q.fErr << text;
  throw FatalExit{kListExitStatus};
}

// Item numbers as letters: a to z, then aa, ab, ... as columns are counted,
// so that every number has a label made of letters alone.
std::string LetterNumber(int number) {
  std::string letters;
  for (long n = std::max(number, 1); n > 0; n = (n - 1) / 26) {
    letters += static_cast<char>('a' + (n - 1) % 26);
  }
  std::reverse(letters.begin(), letters.end());
  return letters;
}

// The nearest enumerate level at or below `from`; -1 when there is none.
int EnumerateLevelBelow(const Conversion& q, int from) {
  for (int i = from; i >= 0; --i) {
    if (q.environ_type[i] == kLevelEnumerate) return i;
  }
  return -1;
}

// What a \label in enumerate item `number` names, as LaTeX's \ref gives it:
// the number, and on the second level the letters after the number of the
// item around them ("2b").
std::string EnumerateRefText(const Conversion& q, int number) {
  if (q.lists.enum_level != 2) return std::to_string(number);
  const int outer = EnumerateLevelBelow(q, EnumerateLevelBelow(q, q.iEnvCount) - 1);
  if (outer < 0) return LetterNumber(number);
  return std::to_string(q.lists.enum_number[outer]) + LetterNumber(number);
}

void BeginList(Conversion& q, int code) {
  DoParCmd(q);
  PushEnvironment(q, code);
  OpenLabelScope(q);
  if (code == kLevelEnumerate) CmdItem(q, kRestartNumbering);
  q.para.indent += q.para.indent_quantum;
  const int L = q.iEnvCount;
  q.alignment[L] = 'j';
  const int space = q.cls.fontsize / 4;
  q.fRtf.put_pieces("\\pard \\q", q.alignment[L], " \\li", q.para.indent, "\\ri", q.para.right_indent, "\\sb",
                    space, "\\sa", space);
  if (code == kLevelEnumerate) Enum_Level_Plus(q);
  q.IgnoreSpaces = 1;
}

void EndList(Conversion& q, int code) {
  DoParCmd(q);
  CloseLabelScope(q);
  PopEnvironment(q, code);
  q.para.indent -= q.para.indent_quantum;
  if (code == kLevelEnumerate) Enum_Level_Minus(q);
  q.IgnoreSpaces = 1;
}

// The optional [label] after \item, or the empty text.
std::string ReadItemLabel(Conversion& q) {
  const int c = ReadRequired(q);
  q.fTex.unget();
  std::string labeltext;
  if (c == '[') GetOptParam(q, labeltext, 99);
  return labeltext;
}

void ItemizeItem(Conversion& q, const std::string& label) {
  const int I = q.para.indent, R = q.para.right_indent, T = q.para.left_item_indent;
  if (q.AutoNumItems) {
    // The word processor draws the bullet; a given label has no place.
    Put(q, "{\\pntext\\pard\\plain\\f1\\fs20");
    q.writer->lists->bullet_text(q);
    Put(q, "}");
    q.fRtf.put_pieces("\\pard \\qj\\fi-", T, "\\li", I, "\\ri", R, "{\\*\\pn \\pnlvlblt\\pnf1\\pnstart1\\pnindent", T,
                      "\\pnhang{\\pntxtb \\bullet}}");
    return;
  }
  q.fRtf.put_pieces("\\tx", T, "\\fi", -T, "\\li", I, "\\ri", R, "{\\b ");
  if (label.empty()) {
    Put(q, "\\endash\\tab}");
  } else {
    ConvertString(q, label);
    Put(q, "\\tab}");
    q.IgnoreSpaces = 1;
  }
}

void EnumerateItem(Conversion& q, const std::string& label) {
  const int L = q.iEnvCount;
  const int I = q.para.indent, R = q.para.right_indent, T = q.para.left_item_indent;
  const int number = q.lists.enum_number[L];
  if (q.AutoNumItems) {
    // The word processor numbers the item; a given label has no place.
    SetLabelNumber(q, std::to_string(number), "item");
    Put(q, " {\\pntext\\pard\\plain\\f1\\fs20");
    q.writer->lists->number_text(q, number);
    Put(q, "}");
    q.fRtf.put_pieces("\\pard \\qj\\fi-", 2 * T, "\\li", I, "\\ri", R, "{\\*\\pn \\pnlvlbody\\pndec\\pnqr\\pnsp", T,
                      "\\pnf1\\pnstart", number, "\\pnindent", 2 * T, "\\pnhang}");
  } else if (label.empty()) {
    SetLabelNumber(q, EnumerateRefText(q, number), "item");
    const int E = T * 3 / 2 + 4 * q.curr_fontsize[L];
    // Single-digit numbers are padded by two ties, so the points line up.
    const bool padded = q.lists.enum_level != 2 && number <= 9;
    q.fRtf.put_pieces("\\tx", E, "\\fi", -E, "\\li", I, "\\ri", R, "{\\b ", padded ? "\\~\\~" : "",
                      EnumerateLabelText(q.lists.enum_level, number), "\\tab}");
  } else {
    q.fRtf.put_pieces("\\fi-340\\li", I, "\\ri", R, "{\\b ");
    ConvertString(q, label);
    Put(q, "}\\~");
  }
}

void DescriptionItem(Conversion& q, const std::string& label) {
  q.fRtf.put_pieces("\\fi-340\\li", q.para.indent, "\\ri", q.para.right_indent, " ");
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontBoldSeries);
  ConvertString(q, label);
  PopEnvironment(q, kLevelGroup);
  Put(q, "\\~");
}

}  // namespace

std::string EnumerateLabelText(int enum_level, int number) {
  if (enum_level == 2) return "(" + LetterNumber(number) + ")";
  return std::to_string(number) + '.';
}

void CmdList(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const int kind = code & ~kBeginFlag;
  if (!IsListKind(kind)) return;
  if (begin) {
    BeginList(q, kind);
  } else {
    EndList(q, kind);
  }
}

void CmdItem(Conversion& q, int code) {
  const int L = q.iEnvCount;
  if (code == kRestartNumbering) {
    q.lists.enum_number[L] = 0;
    return;
  }
  if (!IsListKind(code)) return;
  DoParCmd(q);
  if (code == kLevelEnumerate) ++q.lists.enum_number[L];
  const std::string label = ReadItemLabel(q);
  switch (code) {
    case kLevelItemize: ItemizeItem(q, label); break;
    case kLevelEnumerate: EnumerateItem(q, label); break;
    default: DescriptionItem(q, label); break;
  }
  // The label counts as text: the next paragraph end is written.
  q.ParDone = 0;
}

void Enum_Level_Plus(Conversion& q) {
  if (++q.lists.enum_level > kEnumLevelLimit - 1) {
    EnumLevelFatal(q, StrFormat("\n%s: Fatal error: more than %d enum levels.", q.progname.c_str(),
                                kEnumLevelLimit));
  }
}

void Enum_Level_Minus(Conversion& q) {
  if (--q.lists.enum_level < 0) {
    EnumLevelFatal(q, StrFormat("\n%s: Fatal error: too many close enum levels.", q.progname.c_str()));
  }
}

namespace {

void NoLabelText(Conversion&) {}  // also: no list table
void NoNumberText(Conversion&, int) {}
void PutBulletText(Conversion& q) { Put(q, " \\bullet\\tab"); }
void PutNumberText(Conversion& q, int number) { q.fRtf.put_pieces(" ", number, "\\tab"); }

}  // namespace

const ListWriter kClassicLists = {
    .bullet_text = NoLabelText,
    .number_text = NoNumberText,
    .list_table = NoLabelText,
};

const ListWriter kModernLists = {
    .bullet_text = PutBulletText,
    .number_text = PutNumberText,
    .list_table = ReserveListTable,
};
