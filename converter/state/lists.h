// The list state: how many enumerations are open, and the item counter of the
// enumerate list at each environment level; under target=modern also the
// RTF lists of the document (the list table) and the lists open now.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/state.h"

// How a list level draws its label: a counter in one of LaTeX's styles with
// text around it, a bullet (text alone), or nothing (the label is text of
// the item's paragraph: description, \item[x]).
enum class CounterStyle { kBullet, kArabic, kAlph, kAlphUpper, kRoman, kRomanUpper, kNone };

struct LabelFormat {
  CounterStyle style = CounterStyle::kBullet;
  std::u32string before;  // text before the number, or the bullet
  std::u32string after;   // text after the number
  bool bold = false;
  bool italic = false;
  bool operator==(const LabelFormat& o) const {
    return style == o.style && before == o.before && after == o.after && bold == o.bold && italic == o.italic;
  }
  bool operator!=(const LabelFormat& o) const { return !(*this == o); }
};

constexpr int kRtfListLevels = 9;  // \ilvl 0 to 8

// One level of an RTF list: the label, where numbering starts, the indents
// of its paragraphs (twips) and whether an item has used it yet.
struct RtfListLevel {
  LabelFormat format;
  int start = 1;
  int indent = 0;  // \li of the item paragraphs
  int hang = 0;    // how far the label stands out to the left of `indent`
  bool used = false;
};

// One \list of the list table (its \listid and \ls are its index + 1), and
// what numbers the word processor shows for the next item of each level,
// counted as it counts them: an item of a level steps it and starts every
// deeper level anew.
struct RtfListDefinition {
  RtfListLevel levels[kRtfListLevels];
  int shown_next[kRtfListLevels] = {};
};

// A list environment open now.
struct OpenList {
  int kind = 0;           // kLevelItemize, kLevelEnumerate or kLevelDescription
  bool rtf = false;       // written as an RTF list (false: -I's paragraph numbering)
  int env_level = 0;      // iEnvCount of its level
  int depth = 0;          // \ilvl of its items
  int kind_depth = 1;     // lists of its kind open, itself included (LaTeX's label level)
  int definition = -1;    // the list definition its items use, once one has
  int number = 0;         // the enumerate counter (LaTeX's \value{enumi} and kin)
  LabelFormat format;     // the label of its items
  LabelFormat ref;        // what \ref to an item gives (enumitem's ref=), style kNone: LaTeX's
  bool custom_ref = false;
  int indent = 0;         // \li of its items
  int hang = 0;
  bool in_table = false;  // inside a table cell: its paragraphs keep \intbl
  std::string series;     // enumitem's series=, resumed by resume=NAME
};

// What resume continues: the last enumerate of a series (or of a depth).
struct ClosedEnumerate {
  int number = 0;
  int definition = -1;
  LabelFormat format;
};

struct ListState {
  int enum_level = 0;                         // 1 inside the outermost enumerate
  int enum_number[kMaxLevels + kLevelSlack] = {};  // by iEnvCount
  // target=modern.
  std::vector<RtfListDefinition> definitions;
  std::vector<OpenList> open;
  int unlabelled = -1;                        // the definition of items whose label is text
  std::map<int, ClosedEnumerate> last_by_depth;          // by kind_depth
  std::map<std::string, ClosedEnumerate> last_by_series;
  bool table_reserved = false;                // the list table's place is kept
};
