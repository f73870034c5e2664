/*
 * Collects list definitions while the document is converted and writes them as the RTF list table
 * and list override table. NewListDefinition fills every level of a definition and returns its
 * index; WriteListTable later derives the RTF ids from the same positions, so definitions may be
 * appended but not reordered or removed. ReserveListTable registers that writer to run late, when
 * the definitions are known.
 */
#include "document/list_table.h"

#include <algorithm>

#include "conversion.h"
#include "core/late_output.h"
#include "core/level_codes.h"
#include "core/text.h"
#include "document/list_labels.h"

namespace {

// \levelnfc of a counter style.
int NumberFormatCode(CounterStyle style) {
  switch (style) {
    case CounterStyle::kArabic: return 0;
    case CounterStyle::kRomanUpper: return 1;
    case CounterStyle::kRoman: return 2;
    case CounterStyle::kAlphUpper: return 3;
    case CounterStyle::kAlph: return 4;
    case CounterStyle::kBullet: return 23;
    default: return 255;
  }
}

// Tells whether the level text needs a place for the number, which decides its length and
// \levelnumbers.
bool HasNumber(CounterStyle style) { return style != CounterStyle::kBullet && style != CounterStyle::kNone; }

// The level's text: its length, the text before the number, the number's
// place (the level's own index) and the text after it; and where in the
// text the number stands.
void PutLevelText(const RtfListLevel& level, int index, std::string& out) {
  // On level index 1, "(a)" gives \leveltext\'03(\'01); and \levelnumbers\'02; for three
  // characters, of which the second is the number. Lengths count characters, not the bytes of
  // their RTF escapes, and stop at 255, the most that two hex digits hold.
  const LabelFormat& f = level.format;
  const bool number = HasNumber(f.style);
  const size_t length = f.before.size() + (number ? 1 + f.after.size() : 0);
  out += StrFormat("{\\leveltext\\'%02x", static_cast<unsigned>(std::min<size_t>(length, 255)));
  out += RtfText(f.before);
  if (number) {
    out += StrFormat("\\'%02x", index);
    out += RtfText(f.after);
  }
  out += ";}{\\levelnumbers";
  if (number) out += StrFormat("\\'%02x", static_cast<unsigned>(std::min<size_t>(f.before.size() + 1, 255)));
  out += ";}";
}

void PutLevel(const RtfListLevel& level, int index, std::string& out) {
  const int nfc = NumberFormatCode(level.format.style);
  // As in LaTeX, a label stands right-aligned before the text, followed by
  // a tab to it; a level without a label has neither.
  const bool none = level.format.style == CounterStyle::kNone;
  const int jc = none ? 0 : 2;
  out += StrFormat("{\\listlevel\\levelnfc%d\\leveljc%d\\levelfollow%d\\levelstartat%d", nfc, jc,
                   none ? 2 : 0, level.start);
  PutLevelText(level, index, out);
  if (level.format.bold) out += "\\b";
  if (level.format.italic) out += "\\i";
  // The negative first-line indent pulls the label out by `hang`, and the tab stop at the indent
  // brings the text back in line with the following lines.
  out += StrFormat("\\fi%d\\li%d\\jclisttab\\tx%d}", -level.hang, level.indent, level.indent);
}

}  // namespace

int NewListDefinition(Conversion& q, int kind, int depth, int kind_depth, const LabelFormat& format,
                      int indent, int hang, int step) {
  RtfListDefinition d;
  for (int j = 0; j < kRtfListLevels; ++j) {
    RtfListLevel& level = d.levels[j];
    // The other levels count from this one: with depth 2 and kind_depth 1, level 3 gets the second
    // default label, while levels 0 and 1 fall below 1 and get the first.
    level.format = j == depth ? format : DefaultLabel(kind, kind_depth + j - depth);
    if (kind == kLevelDescription) level.format = LabelFormat{CounterStyle::kNone, U"", U"", false, false};
    level.indent = std::max(0, indent + (j - depth) * step);
    level.hang = hang;
    d.shown_next[j] = 1;
  }
  q.lists.definitions.push_back(d);
  return static_cast<int>(q.lists.definitions.size()) - 1;
}

int UnlabelledDefinition(Conversion& q) {
  // A negative index means not made yet; later calls share the one definition.
  if (q.lists.unlabelled < 0) {
    LabelFormat none;
    none.style = CounterStyle::kNone;
    const int step = q.para.indent_quantum;
    q.lists.unlabelled = NewListDefinition(q, kLevelDescription, 0, 1, none, step, 0, step);
  }
  return q.lists.unlabelled;
}

void ReserveListTable(Conversion& q) {
  // A second reservation would write the tables twice.
  if (q.lists.table_reserved) return;
  q.lists.table_reserved = true;
  ReserveLateText(q, WriteListTable, 0);
}

void WriteListTable(Conversion& q, size_t, std::string& out) {
  const std::vector<RtfListDefinition>& lists = q.lists.definitions;
  if (lists.empty()) return;
  out += "\n{\\*\\listtable";
  for (size_t i = 0; i < lists.size(); ++i) {
    out += "\n{\\list";
    for (int j = 0; j < kRtfListLevels; ++j) PutLevel(lists[i].levels[j], j, out);
    out += StrFormat("\\listid%zu}", i + 1);
  }
  out += "}\n{\\*\\listoverridetable";
  for (size_t i = 0; i < lists.size(); ++i) {
    // Ids count from 1, so the definition with index 0 is \ls1. Each list has exactly one
    // override, which changes nothing.
    out += StrFormat("{\\listoverride\\listid%zu\\listoverridecount0\\ls%zu}", i + 1, i + 1);
  }
  out += "}";
}
