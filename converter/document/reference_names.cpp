#include "document/reference_names.h"

#include <cctype>

namespace {

// One kind: hyperref's \autoref name, cleveref's \cref and \Cref names, and
// whether cleveref sets the number in parentheses (equations).
struct KindNames {
  const char* kind;
  const char* autoref;
  const char* cref;
  const char* cref_capital;
  bool parenthesized;
};

// clang-format off
const KindNames kKindNames[] = {
  {"part",          "Part",          "part",     "Part",     false},
  {"chapter",       "chapter",       "chapter",  "Chapter",  false},
  {"section",       "section",       "section",  "Section",  false},
  {"subsection",    "subsection",    "section",  "Section",  false},
  {"subsubsection", "subsubsection", "section",  "Section",  false},
  {"equation",      "Equation",      "eq.",      "Equation", true},
  {"item",          "item",          "item",     "Item",     false},
  {"footnote",      "footnote",      "footnote", "Footnote", false},
  {"table",         "Table",         "table",    "Table",    false},
  {"figure",        "Figure",        "fig.",     "Figure",   false},
  {"appendix",      "Appendix",      "appendix", "Appendix", false},
};
// clang-format on

const KindNames* NamesOf(const std::string& kind) {
  for (const KindNames& row : kKindNames) {
    if (kind == row.kind) return &row;
  }
  return nullptr;
}

bool Named(int style) { return style == kRefAuto || style == kRefClever || style == kRefCleverCap; }

// A theorem-like kind is named by its title: as it stands for \autoref and
// \Cref, with a small first letter for \cref (cleveref's "lemma").
std::string TitleName(int style, const std::string& title) {
  std::string name = title;
  if (style == kRefClever && !name.empty()) {
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  return name;
}

// Titles come from the document: the RTF's special characters are escaped.
std::string RtfText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

const char* ReferenceCommand(int style) {
  switch (style) {
    case kRefPage: return "pageref";
    case kRefEquation: return "eqref";
    case kRefAuto: return "autoref";
    case kRefClever: return "cref";
    case kRefCleverCap: return "Cref";
    default: return "ref";
  }
}

std::string ReferencePrefix(int style, const LabelTarget& target) {
  if (!Named(style)) return "";
  // The tie that both packages put between the name and the number.
  constexpr const char* kTie = "\\~";
  if (!target.title.empty()) return RtfText(TitleName(style, target.title)) + kTie;
  const KindNames* names = NamesOf(target.kind);
  if (names == nullptr) return "";
  if (style == kRefAuto) return std::string(names->autoref) + kTie;
  const char* name = style == kRefClever ? names->cref : names->cref_capital;
  return std::string(name) + kTie + (names->parenthesized ? "(" : "");
}

std::string ReferenceSuffix(int style, const LabelTarget& target) {
  if ((style != kRefClever && style != kRefCleverCap) || !target.title.empty()) return "";
  const KindNames* names = NamesOf(target.kind);
  return names != nullptr && names->parenthesized ? ")" : "";
}
