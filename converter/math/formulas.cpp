#include "math/formulas.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "characters/font_state.h"
#include "conversion.h"
#include "core/environments.h"
#include "core/level_recovery.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/tables.h"
#include "core/text.h"
#include "document/references.h"
#include "document/paragraphs.h"
#include "math/display_numbers.h"
#include "math/display_rows.h"
#include "math/equations.h"
#include "math/native_formulas.h"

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
constexpr FormulaKind kParenInline = {kLevelInlineFormula, kRenderParen, false};

// The displays of target=modern, amsmath's, eqnarray and the equation
// environment: displayed formulas as displaymath is one, numbered per row,
// once (multline, equation) or not at all (starred forms, equation*).
struct AmsDisplay {
  const char* name;
  FormulaKind kind;
  bool numbered;
  bool one_number;  // multline: one number for all its rows
};

// clang-format off
const AmsDisplay kAmsDisplays[] = {
  {"align",     {kLevelDisplayFormula, kRenderAlign,        true}, true,  false},
  {"align*",    {kLevelDisplayFormula, kRenderAlignStar,    true}, false, false},
  {"gather",    {kLevelDisplayFormula, kRenderGather,       true}, true,  false},
  {"gather*",   {kLevelDisplayFormula, kRenderGatherStar,   true}, false, false},
  {"multline",  {kLevelDisplayFormula, kRenderMultline,     true}, true,  true},
  {"multline*", {kLevelDisplayFormula, kRenderMultlineStar, true}, false, true},
  {"flalign",   {kLevelDisplayFormula, kRenderFlalign,      true}, true,  false},
  {"flalign*",  {kLevelDisplayFormula, kRenderFlalignStar,  true}, false, false},
  {"equation*", {kLevelDisplayFormula, kRenderEquationStar, true}, false, true},
  {"equation",  {kLevelDisplayFormula, kRenderEquation,     true}, true,  true},
  {"eqnarray",  {kLevelDisplayFormula, kRenderEqnarray,     true}, true,  false},
  {"eqnarray*", {kLevelDisplayFormula, kRenderEqnarrayStar, true}, false, false},
};
// clang-format on

const AmsDisplay* FindAmsDisplay(int code) {
  for (const AmsDisplay& env : kAmsDisplays) {
    if (env.kind.render == code) return &env;
  }
  return nullptr;
}

bool Rendered(const Conversion& q, const FormulaKind& kind) {
  return (kind.display ? q.MakeEquationsTeX : q.MakeMathsTeX) != 0;
}

bool InMath(const Conversion& q) { return q.MathMode[q.iEnvCount] == 1; }

// Under -k a formula that -m or -M would render, but whose end marker never
// comes, is no formula: taken for one, it would take the rest of the
// document into its source, where the exact rules end the run.  Its
// opening is dropped and what follows is read as text.
bool EndNeverComes(Conversion& q, const FormulaKind& kind) {
  if (!Rendered(q, kind) || EndOfFormulaComes(q, kind.render)) return false;
  warning(q, StrFormat("%s has no %s before the end of the input: read as text, no formula",
                       FormulaPlace(q.latexname, q.linenumber).c_str(), EndMarkerOf(kind.render)),
          "formula not closed", EndMarkerOf(kind.render));
  return true;
}

// A formula that no -m or -M renders goes to the formula writer of
// config.cfg (native_formulas.h), which may write it whole at once.  False
// when it is not opened (EndNeverComes).
bool OpenInline(Conversion& q, const FormulaKind& kind) {
  if (EndNeverComes(q, kind)) return false;
  PushEnvironment(q, kind.level);
  q.MathMode[q.iEnvCount] = 1;
  ++q.math.EqNumber;
  CmdSetFont(q, kFontRoman);
  if (Rendered(q, kind)) {
    BeginLatexEquation(q, kind.render);
  } else {
    q.formulas->write_formula(q, kind.render);
  }
  return true;
}

void CloseInline(Conversion& q, const FormulaKind& kind) {
  if (Rendered(q, kind) && !q.math.written_at_opening) EndLatexEquation(q, kind.render);
  q.math.written_at_opening = false;
  q.MathMode[q.iEnvCount] = 0;
  PopEnvironment(q, kind.level);
}

bool OpenDisplay(Conversion& q, const FormulaKind& kind) {
  if (EndNeverComes(q, kind)) return false;
  PushEnvironment(q, kind.level);
  q.MathMode[q.iEnvCount] = 1;
  if (!Rendered(q, kind) && q.formulas->write_formula(q, kind.render)) return true;
  BeginDisplayParagraph(q);
  if (Rendered(q, kind)) BeginLatexEquation(q, kind.render);
  return true;
}

void CloseDisplay(Conversion& q, const FormulaKind& kind) {
  if (Rendered(q, kind) && !q.math.written_at_opening) EndLatexEquation(q, kind.render);
  q.math.written_at_opening = false;
  WriteNumbersLeft(q);
  ClearDisplayNumbers(q);
  q.MathMode[q.iEnvCount] = 0;
  if (q.math.AlignedLevel == q.iEnvCount) q.math.AlignedLevel = 0;
  DoParCmd(q);
  PopEnvironment(q, kind.level);
}

void Close(Conversion& q, const FormulaKind& kind) {
  kind.display ? CloseDisplay(q, kind) : CloseInline(q, kind);
}

bool Open(Conversion& q, const FormulaKind& kind) {
  return kind.display ? OpenDisplay(q, kind) : OpenInline(q, kind);
}

bool IsFormulaLevel(int code) { return code >= kLevelInlineFormula && code <= kLevelDisplayFormula; }

// The kind that closes an open formula level.
const FormulaKind& KindOfLevel(int code) {
  switch (code) {
    case kLevelInlineFormula: return kInlineDollar;
    case kLevelDollarDisplay: return kDollarDisplay;
    case kLevelMathEnvironment: return kMathEnvironment;
    default: return kBrackets;
  }
}

void KeptWarning(Conversion& q, const char* delimiter, const char* what) {
  warning(q, StrFormat("%s at line %d %s", delimiter, static_cast<int>(q.linenumber), what),
          "formula delimiter out of place", delimiter);
}

// Under -k: ends the formula in force as its own closing delimiter ends it,
// after closing what stands open inside it.  Math mode that \( switched on
// at the current level ends by switching it off.  False when no formula can
// be reached (a group opened inside it is still open).
bool EndFormulaInForce(Conversion& q, const char* delimiter) {
  const int L = q.iEnvCount;
  if (!IsFormulaLevel(q.environ_type[L]) && (L == 0 || q.MathMode[L - 1] == 0)) {
    q.MathMode[L] = 0;
    return true;
  }
  if (!CloseLevelsBeforeRange(q, kLevelInlineFormula, kLevelDisplayFormula, delimiter)) return false;
  Close(q, KindOfLevel(q.environ_type[q.iEnvCount]));
  return true;
}

// A closing delimiter.  The exact rules end the run when another level than
// the formula's own is innermost; under -k the formula in force is ended
// (and what stands open inside it first), or the delimiter is skipped.
void CloseOwnKind(Conversion& q, const FormulaKind& kind, const char* delimiter) {
  if (!q.KeepGoing || q.environ_type[q.iEnvCount] == kind.level) {
    Close(q, kind);
  } else if (EndFormulaInForce(q, delimiter)) {
    KeptWarning(q, delimiter, "ends the formula in force");
  } else {
    KeptWarning(q, delimiter, "reaches no formula, skipped");
  }
}

// A toggling delimiter: inside any formula it closes one of its own kind.
// Under -k $$ inside a $ formula is read as TeX reads it: the formula ends,
// and another in-line one begins ($a$$b$ is two formulas).
void Toggle(Conversion& q, const FormulaKind& kind, const char* delimiter) {
  if (!InMath(q)) {
    Open(q, kind);
  } else if (q.KeepGoing && &kind == &kDollarDisplay &&
             q.environ_type[q.iEnvCount] == kLevelInlineFormula) {
    KeptWarning(q, delimiter, "inside a $ formula read as $ $");
    CloseInline(q, kInlineDollar);
    OpenInline(q, kInlineDollar);
  } else {
    CloseOwnKind(q, kind, delimiter);
  }
}

// Under -k an opening delimiter inside a formula first ends the formula in
// force (TeX stops there with an error); false when it is to be skipped.
bool KeptOpening(Conversion& q, const char* delimiter) {
  if (EndFormulaInForce(q, delimiter)) {
    KeptWarning(q, delimiter, "inside a formula: the formula in force ended first");
    return true;
  }
  KeptWarning(q, delimiter, "inside a formula that cannot be ended, skipped");
  return false;
}

[[noreturn]] void NestedFormulas(Conversion& q, int n) {
  error(q, StrFormat("nested formulas (%d) in File: %s at linenumber: %ld", n, q.latexname.c_str(),
                     static_cast<long>(q.linenumber)));
}

// An opening delimiter inside a formula: the exact rules end the run with
// nesting error `n`; under -k the formula in force ends first, or the
// delimiter is skipped (false).
bool OpeningInFormula(Conversion& q, int n, const char* delimiter) {
  if (!q.KeepGoing) NestedFormulas(q, n);
  return KeptOpening(q, delimiter);
}

// A closing delimiter outside any formula: the exact rules end the run with
// nesting error `n`; under -k it is skipped.
void ClosingOutsideFormula(Conversion& q, int n, const char* delimiter) {
  if (!q.KeepGoing) NestedFormulas(q, n);
  KeptWarning(q, delimiter, "outside a formula, skipped");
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
  {kArray,
   "Begin of environment: ARRAY\n",       "\\par ***begin of environment: ARRAY ***\\par",
   "End of environment: ARRAY\n",         "\\par ***end of environment: ARRAY ***\\par"},
  {kEqnarray,
   "Begin of environment: EQNARRAY\n",    "\\par ***begin of environment: EQNARRAY ***\\par",
   "End of environment: EQNARRAY\n",      "\\par ***end of environment: EQNARRAY ***\\par"},
  {kEqnarrayStar,
   "Begin of environment: EQNARRAY* \n",  "\\par ***begin of environment: EQNARRAY*    ***\\par",
   "End of environment: EQNARRAY* \n",    "\\par ***end of environment: EQNARRAY*    ***\\par"},
};
// clang-format on

// Equations are numbered as LaTeX numbers them: on through an article, anew
// in every chapter of a report or book, after the chapter's number.
std::string NextEquationNumber(Conversion& q) { return NextNumberInChapter(q, q.refs.equations); }

// In the classic RTF the equation environment's body stays text and shows no
// number; a \label in it names it.
void NumberEquation(Conversion& q, bool begin) {
  if (!begin) {
    CloseLabelScope(q);
    return;
  }
  const std::string number = NextEquationNumber(q);
  OpenLabelScope(q);
  SetLabelNumber(q, number, "equation");
}

// The source of an amsmath display from the input's position to its \end
// (to the end of the input without one).
std::string_view DisplayBody(const Conversion& q, const char* name) {
  const std::string& text = q.fTex.text();
  const size_t from = std::min(q.fTex.position(), text.size());
  const size_t end = text.find(StrFormat("\\end{%s}", name), from);
  return std::string_view(text).substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Numbers the rows of an amsmath display as LaTeX does, read ahead from its
// source, and sets the labels of each row to its number (or \tag) now: the
// source may go to LaTeX as a picture, unread.  The numbers are shown beside
// the rows as LaTeX shows them: "(N)", "(tag)", a \tag* as it stands.  A
// label of a row without a number names the enclosing thing.
void NumberDisplayRows(Conversion& q, const AmsDisplay& env) {
  std::vector<DisplayRow> rows = ScanDisplayRows(DisplayBody(q, env.name));
  if (env.one_number) {
    for (size_t i = 1; i < rows.size(); ++i) {
      rows[0].numbered = rows[0].numbered && rows[i].numbered;
      if (!rows[i].tag.empty()) {
        rows[0].tag = rows[i].tag;
        rows[0].tag_star = rows[i].tag_star;
      }
      rows[0].labels.insert(rows[0].labels.end(), rows[i].labels.begin(), rows[i].labels.end());
    }
    rows.resize(1);
  }
  OpenLabelScope(q);
  const LabelTarget enclosing = q.refs.current;
  std::vector<std::string> shown;
  for (const DisplayRow& row : rows) {
    LabelTarget target = enclosing;
    shown.emplace_back();
    if (!row.tag.empty()) {
      target = LabelTarget{row.tag, "equation", ""};
      shown.back() = row.tag_star ? row.tag : "(" + row.tag + ")";
    } else if (env.numbered && row.numbered) {
      target = LabelTarget{NextEquationNumber(q), "equation", ""};
      shown.back() = "(" + target.number + ")";
    }
    for (const std::string& label : row.labels) SetLabelAhead(q, label, target);
    q.refs.current = target;
  }
  SetDisplayNumbers(q, std::move(shown), env.one_number);
}

// \begin or \end of a math environment where math mode says it cannot be
// (\begin inside a formula, \end outside one): the exact rules end the run;
// under -k an \end is skipped and a \begin first ends the formula in force.
// False when the environment is to be skipped.
bool MathEnvironmentPlaced(Conversion& q, bool begin, const char* name) {
  if (begin != InMath(q)) return true;
  if (!q.KeepGoing) MisplacedEnvironment(q, begin, name);
  const std::string delimiter = StrFormat(begin ? "\\begin{%s}" : "\\end{%s}", name);
  if (!begin) {
    KeptWarning(q, delimiter.c_str(), "outside a formula, skipped");
    return false;
  }
  return KeptOpening(q, delimiter.c_str());
}

}  // namespace

void BeginDisplay(Conversion& q) {
  DoParCmd(q);
  q.alignment[q.iEnvCount] = 'c';
  q.parindent[q.iEnvCount] = 0;
  ++q.math.EqNumber;
  q.IgnoreSpaces = 1;
}

void BeginDisplayParagraph(Conversion& q) {
  BeginDisplay(q);
  WriteDisplayParagraphStart(q);
  CmdSetFont(q, kFontRoman);
}

void CmdFormula(Conversion& q, int code) {
  Trace(q, "\n CmdFormula(%d), MathMode=%d, iEnvCount=%d", code, q.MathMode[q.iEnvCount],
                     q.iEnvCount);
  // Under -k a delimiter out of place ends the formula in force or is
  // skipped, where the exact rules end the run.
  switch (code) {
    case kFormulaDollar: Toggle(q, kInlineDollar, "$"); break;
    case kFormulaDoubleDollar: Toggle(q, kDollarDisplay, "$$"); break;
    case kFormulaDisplayMath: Toggle(q, kDisplayMath, "\\end{displaymath}"); break;
    case kFormulaMath: Toggle(q, kMathEnvironment, "\\end{math}"); break;
    case kFormulaOpenBracket:
      if (InMath(q) && !OpeningInFormula(q, 3, "\\[")) break;
      OpenDisplay(q, kBrackets);
      break;
    case kFormulaCloseBracket:
      if (!InMath(q)) {
        ClosingOutsideFormula(q, 4, "\\]");
        break;
      }
      CloseOwnKind(q, kBrackets, "\\]");
      break;
    case kFormulaOpenParen: q.writer->parens->paren(q, true); break;
    case kFormulaCloseParen: q.writer->parens->paren(q, false); break;
    default:
      break;
  }
}

namespace {

// \( and \) of the classic RTF switch math mode at the level they stand in:
// no group, no count, never a picture.
void SwitchMathMode(Conversion& q, bool open) {
  q.fRtf.put(' ');
  if (open) {
    if (InMath(q) && !OpeningInFormula(q, 1, "\\(")) return;
    q.MathMode[q.iEnvCount] = 1;
    // The formula writer may write what stands between them as one
    // formula; -M renders in-line formulas, which has never reached \( here.
    if (!q.MakeMathsTeX) q.formulas->write_formula(q, kRenderParen);
    return;
  }
  if (!InMath(q)) {
    ClosingOutsideFormula(q, 2, "\\)");
    return;
  }
  q.math.written_at_opening = false;
  q.MathMode[q.iEnvCount] = 0;
}

// Those of the modern RTF are an in-line formula, as $ is.
void ParenFormula(Conversion& q, bool open) {
  if (open) {
    if (InMath(q) && !OpeningInFormula(q, 1, "\\(")) return;
    OpenInline(q, kParenInline);
    return;
  }
  if (!InMath(q)) {
    ClosingOutsideFormula(q, 2, "\\)");
    return;
  }
  CloseOwnKind(q, kParenInline, "\\)");
}

}  // namespace

const ParenWriter kClassicParens = {.paren = SwitchMathMode};
const ParenWriter kModernParens = {.paren = ParenFormula};

void CloseFormula(Conversion& q, int level) {
  if (q.environ_type[q.iEnvCount] == level) Close(q, KindOfLevel(level));
}

void CmdFormula2(Conversion& q, int code) {
  Trace(q, "\n  CmdFormula2: code %8X ", static_cast<unsigned>(code));
  const bool begin = (code & kBeginFlag) != 0;
  const int environment = code & ~kBeginFlag;
  const char* name = environment == kFormulaMath          ? "math"
                     : environment == kFormulaDisplayMath ? "displaymath"
                                                          : nullptr;
  // The equation environment: its body is left to the scanner as
  // running text.  (Under target=modern the modern environments' row takes
  // its place: a display as equation* is, numbered.)
  if (name == nullptr) {
    if (environment == kFormulaEquation) NumberEquation(q, begin);
    return;
  }
  if (!MathEnvironmentPlaced(q, begin, name)) return;
  CmdFormula(q, environment);
}

void CmdAmsDisplay(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const AmsDisplay* env = FindAmsDisplay(code & ~kBeginFlag);
  if (env == nullptr || !MathEnvironmentPlaced(q, begin, env->name)) return;
  if (begin) {
    NumberDisplayRows(q, *env);
    if (Open(q, env->kind)) q.math.AlignedLevel = q.iEnvCount;
    return;
  }
  CloseOwnKind(q, env->kind, (std::string("\\end{") + env->name + '}').c_str());
  CloseLabelScope(q);
  ForgetLabelsAhead(q);
}

bool InAlignedDisplay(const Conversion& q) {
  const int L = q.math.AlignedLevel;
  return L > 0 && q.iEnvCount >= L && q.environ_type[L] == kLevelDisplayFormula;
}

void CmdArray(Conversion& q, int code) {
  const int environment = code & ~kBeginFlag;
  for (const ArrayBanner& banner : kArrayBanners) {
    if (banner.code != environment) continue;
    if (code & kBeginFlag) {
      WarningText(q, StrFormat("\n%s: WARNING: Following environment cannot be converted completely!",
                               q.progname.c_str()) +
                         "\nSome parts of this environment have to be converted and corrected by hand" +
                         banner.begin_console);
      q.fRtf.put(banner.begin_rtf);
    } else {
      WarningText(q, banner.end_console);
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
  CmdSetFont(q, kFontRoman);
  int& size = q.curr_fontsize[q.iEnvCount];
  size = RaisedSize(size);
  q.fRtf.put_pieces("\\fs", size, " ");
  std::string argument;
  GetParam(q, argument, 999);
  if (code == kLevelSubscript) Trace(q, "\nsubscript=|%s|", argument.c_str());
  ConvertString(q, argument);
  PopEnvironment(q, code);
}
