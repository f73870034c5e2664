#include "math/formulas.h"

#include "characters/font_state.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/footnotes.h"
#include "document/paragraphs.h"
#include "math/equations.h"

namespace {

// One kind of formula: the level it opens, the frame it is rendered in, and
// whether it is displayed (a centred paragraph of its own, rendered under
// -m) or in-line (rendered under -M only).
struct FormulaKind {
  int level;
  int render;
  bool display;
};

constexpr FormulaKind kInlineDollar = {kLevelInlineFormula, kRenderInline, false};
constexpr FormulaKind kDollarDisplay = {kLevelDollarDisplay, kRenderDollarDisplay, true};
constexpr FormulaKind kDisplayMath = {kLevelDisplayFormula, kRenderDisplayMath, true};
constexpr FormulaKind kMathEnvironment = {kLevelMathEnvironment, kRenderMath, false};
constexpr FormulaKind kBrackets = {kLevelDisplayFormula, kRenderBrackets, true};

bool Rendered(const Conversion& q, const FormulaKind& kind) {
  return (kind.display ? q.MakeEquationsTeX : q.MakeMathsTeX) != 0;
}

bool InMath(const Conversion& q) { return q.MathMode[q.iEnvCount] == 1; }

void OpenInline(Conversion& q, const FormulaKind& kind) {
  PushEnvironment(q, kind.level);
  q.MathMode[q.iEnvCount] = 1;
  ++q.math.EqNumber;
  CmdSetFont(q, 1);
  if (Rendered(q, kind)) BeginLatexEquation(q, kind.render);
}

void CloseInline(Conversion& q, const FormulaKind& kind) {
  if (Rendered(q, kind)) EndLatexEquation(q, kind.render);
  q.MathMode[q.iEnvCount] = 0;
  PopEnvironment(q, kind.level);
}

void OpenDisplay(Conversion& q, const FormulaKind& kind) {
  PushEnvironment(q, kind.level);
  q.MathMode[q.iEnvCount] = 1;
  BeginDisplayParagraph(q);
  if (Rendered(q, kind)) BeginLatexEquation(q, kind.render);
}

void CloseDisplay(Conversion& q, const FormulaKind& kind) {
  if (Rendered(q, kind)) EndLatexEquation(q, kind.render);
  q.MathMode[q.iEnvCount] = 0;
  DoParCmd(q);
  PopEnvironment(q, kind.level);
}

// A toggling delimiter: inside any formula it closes one of its own kind.
void Toggle(Conversion& q, const FormulaKind& kind) {
  if (InMath(q)) {
    kind.display ? CloseDisplay(q, kind) : CloseInline(q, kind);
  } else {
    kind.display ? OpenDisplay(q, kind) : OpenInline(q, kind);
  }
}

[[noreturn]] void NestedFormulas(Conversion& q, int n) {
  error(q, StrFormat("nested formulas (%d) in File: %s at linenumber: %ld", n, q.latexname.c_str(),
                     static_cast<long>(q.linenumber)));
}

// \begin{<name>} inside a formula, or \end{<name>} outside one.
[[noreturn]] void MisplacedEnvironment(Conversion& q, bool begin, const char* name) {
  error(q, StrFormat(begin ? "\\begin{<%s>} in math mode in File: %s at linenumber: %ld"
                           : "\\end{<%s>} not in math mode in File: %s at linenumber: %ld",
                     name, q.latexname.c_str(), static_cast<long>(q.linenumber)));
}

// The banners of the array environments: what the console and the RTF say
// at the environment's begin and end.
struct ArrayBanner {
  int code;
  const char* begin_console;
  const char* begin_rtf;
  const char* end_console;
  const char* end_rtf;
};

// clang-format off
const ArrayBanner kArrayBanners[] = {
  {17, "Begin of environment: ARRAY\n",       "\\par ***begin of environment: ARRAY ***\\par",
       "End of environment: ARRAY\n",         "\\par ***end of environment: ARRAY ***\\par"},
  {18, "Begin of environment: EQNARRAY\n",    "\\par ***begin of environment: EQNARRAY ***\\par",
       "End of environment: EQNARRAY\n",      "\\par ***end of environment: EQNARRAY ***\\par"},
  {19, "Begin of environment: EQNARRAY* \n",  "\\par ***begin of environment: EQNARRAY*    ***\\par",
       "End of environment: EQNARRAY* \n",    "\\par ***end of environment: EQNARRAY*    ***\\par"},
};
// clang-format on

// The equation environment is numbered as LaTeX numbers it: on through an
// article, anew in every chapter of a report or book, after the chapter's
// number.  Its body stays text and shows no number; a \label in it names it.
void NumberEquation(Conversion& q, bool begin) {
  if (!begin) {
    CloseLabelScope(q);
    return;
  }
  ReferenceState& r = q.refs;
  const bool by_chapter = q.cls.report || q.cls.book;
  const std::string chapter = by_chapter ? q.titles.thechapter : std::string();
  if (chapter != r.equation_chapter) {
    r.equation_chapter = chapter;
    r.equations = 0;
  }
  ++r.equations;
  OpenLabelScope(q);
  const std::string number = StrFormat("%d", r.equations);
  SetLabelNumber(q, chapter.empty() ? number : chapter + "." + number);
}

}  // namespace

void BeginDisplayParagraph(Conversion& q) {
  DoParCmd(q);
  q.alignment[q.iEnvCount] = 'c';
  q.parindent[q.iEnvCount] = 0;
  ++q.math.EqNumber;
  q.fRtf.put(StrFormat("\\pard \\q%c ", q.alignment[q.iEnvCount]));
  CmdSetFont(q, 1);
  q.IgnoreSpaces = 1;
}

void CmdFormula(Conversion& q, int code) {
  Trace(q, StrFormat("\n CmdFormula(%d), MathMode=%d, iEnvCount=%d", code, q.MathMode[q.iEnvCount],
                     q.iEnvCount));
  switch (code) {
    case 2: Toggle(q, kInlineDollar); break;
    case 7: Toggle(q, kDollarDisplay); break;
    case 8: Toggle(q, kDisplayMath); break;
    case 9: Toggle(q, kMathEnvironment); break;
    case 4:
      if (InMath(q)) NestedFormulas(q, 3);
      OpenDisplay(q, kBrackets);
      break;
    case 6:
      if (!InMath(q)) NestedFormulas(q, 4);
      CloseDisplay(q, kBrackets);
      break;
    // \( and \) switch math mode at the level they stand in: no group, no
    // count, never a picture.
    case 3:
      q.fRtf.put(' ');
      if (InMath(q)) NestedFormulas(q, 1);
      q.MathMode[q.iEnvCount] = 1;
      break;
    case 5:
      q.fRtf.put(' ');
      if (!InMath(q)) NestedFormulas(q, 2);
      q.MathMode[q.iEnvCount] = 0;
      break;
    default:
      break;
  }
}

void CmdFormula2(Conversion& q, int code) {
  Trace(q, StrFormat("\n  CmdFormula2: code %8X ", static_cast<unsigned>(code)));
  const bool begin = (code & kBeginFlag) != 0;
  const int environment = code & ~kBeginFlag;
  const char* name = environment == 9 ? "math" : environment == 8 ? "displaymath" : nullptr;
  // The equation environment (0) is left to the scanner: its body is
  // converted as running text.
  if (name == nullptr) {
    if (environment == 0) NumberEquation(q, begin);
    return;
  }
  if (begin == InMath(q)) MisplacedEnvironment(q, begin, name);
  CmdFormula(q, environment);
}

void CmdArray(Conversion& q, int code) {
  const int environment = code & ~kBeginFlag;
  for (const ArrayBanner& banner : kArrayBanners) {
    if (banner.code != environment) continue;
    if (code & kBeginFlag) {
      q.fStd << StrFormat("\n%s: WARNING: Following environment cannot be converted completely!",
                          q.progname.c_str())
             << "\nSome parts of this environment have to be converted and corrected by hand"
             << banner.begin_console;
      q.fRtf.put(banner.begin_rtf);
    } else {
      q.fStd << banner.end_console;
      q.fRtf.put(banner.end_rtf);
    }
    return;
  }
}

void CmdExponent(Conversion& q, int code) {
  if (code != kLevelSuperscript && code != kLevelSubscript) {
    error(q, StrFormat("Abnormal CmdExponent %d", code));
  }
  PushEnvironment(q, code);
  q.fRtf.put(code == kLevelSuperscript ? "\\up6 " : "\\dn6 ");
  CmdSetFont(q, 1);
  int& size = q.curr_fontsize[q.iEnvCount];
  size = RaisedSize(size);
  q.fRtf.put(StrFormat("\\fs%d ", size));
  std::string argument;
  GetParam(q, argument, 999);
  if (code == kLevelSubscript) Trace(q, StrFormat("\nsubscript=|%s|", argument.c_str()));
  ConvertString(q, argument);
  PopEnvironment(q, code);
}
