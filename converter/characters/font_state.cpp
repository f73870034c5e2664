#include "characters/font_state.h"

#include "config/fonts.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

// One font code: the family looked up by name (null: unchanged), the flags it
// sets, and what the classic argument form (\textbf and kin) writes for it.
struct FontCode {
  int code;
  const char* family;
  int scaps, bold, ital;
  const char* text_rtf;  // after "\f" and the family number; null: declaration only
};

namespace {

constexpr int kKeep = -1;     // the flag stays as it is
constexpr int kUpright = -2;  // italic ends, or small capitals where italic is off

// clang-format off
const FontCode kFontCodes[] = {
  {kFontRoman,            "Roman",      0,     0,     0,     "\\scaps0\\i0\\b0 "},
  {kFontSlanted,          "Roman",      0,     0,     1,     "\\scaps0\\b0\\i "},
  {kFontSans,             "Sans Serif", 0,     0,     0,     "\\scaps0\\b0\\i0 "},
  {kFontTypewriter,       "Typewriter", 0,     0,     0,     "\\scaps0\\b0\\i0 "},
  {kFontItalic,           "Roman",      0,     0,     1,     "\\scaps0\\b0\\i "},
  {kFontBold,             "Roman",      0,     1,     0,     "\\scaps0\\i0\\b "},
  {kFontRomanFamily,      "Roman",      0,     kKeep, kKeep, "\\scaps0 "},
  {kFontSansFamily,       "Sans Serif", 0,     kKeep, kKeep, "\\scaps0 "},
  {kFontTypewriterFamily, "Typewriter", 0,     kKeep, kKeep, "\\scaps0 "},
  {kFontSmallCapsFamily,  "Roman",      1,     kKeep, kKeep, "\\scaps "},
  {kFontSmallCaps,        "Roman",      1,     0,     0,     "\\b0\\i0\\scaps "},
  {kFontSlantedShape,     nullptr,      kKeep, kKeep, 1,     nullptr},
  {kFontBoldSeries,       nullptr,      kKeep, 1,     kKeep, nullptr},
  {kFontUprightShape,     nullptr,      kKeep, kKeep, 0,     nullptr},
  {kFontMediumSeries,     nullptr,      kKeep, 0,     kKeep, nullptr},
  // The argument forms of target=modern change one property each, as in
  // LaTeX: the shape (upright also ends small capitals) or the series.
  {kFontUpright,          nullptr,      0,     kKeep, 0,     "\\scaps0\\i0 "},
  {kFontMedium,           nullptr,      kKeep, 0,     kKeep, "\\b0 "},
  {kFontNormal,           "Roman",      0,     0,     0,     "\\scaps0\\b0\\i0 "},
  {kFontItalicShape,      nullptr,      kKeep, kKeep, 1,     nullptr},
  {kFontSmallCapsShape,   nullptr,      1,     kKeep, kKeep, nullptr},
};

// target=modern: the codes whose declaration changes less there, as LaTeX's
// font selection changes it: a family keeps small capitals, and upright
// ends italic, or small capitals where italic is off (sc and up give n, scit
// and up give sc).
const FontCode kModernDeclarations[] = {
  {kFontRomanFamily,      "Roman",      kKeep, kKeep, kKeep,    nullptr},
  {kFontSansFamily,       "Sans Serif", kKeep, kKeep, kKeep,    nullptr},
  {kFontTypewriterFamily, "Typewriter", kKeep, kKeep, kKeep,    nullptr},
  {kFontUprightShape,     nullptr,      kKeep, kKeep, kUpright, nullptr},
};

// target=modern: what each argument form changes, the one property of the
// declaration it stands for (\textbf is {\bfseries ...}).
const FontCode kModernArguments[] = {
  {kFontRoman,            "Roman",      kKeep, kKeep, kKeep,    nullptr},
  {kFontSlanted,          nullptr,      kKeep, kKeep, 1,        nullptr},
  {kFontTypewriter,       "Typewriter", kKeep, kKeep, kKeep,    nullptr},
  {kFontItalic,           nullptr,      kKeep, kKeep, 1,        nullptr},
  {kFontBold,             nullptr,      kKeep, 1,     kKeep,    nullptr},
  {kFontSansFamily,       "Sans Serif", kKeep, kKeep, kKeep,    nullptr},
  {kFontSmallCaps,        nullptr,      1,     kKeep, kKeep,    nullptr},
  {kFontUpright,          nullptr,      kKeep, kKeep, kUpright, nullptr},
  {kFontMedium,           nullptr,      kKeep, 0,     kKeep,    nullptr},
  {kFontNormal,           "Roman",      0,     0,     0,        nullptr},
};
// clang-format on

template <size_t N>
const FontCode* FindIn(const FontCode (&rows)[N], int code) {
  for (const FontCode& row : rows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

const FontCode* FindFontCode(int code) { return FindIn(kFontCodes, code); }

void SetFlag(int& flag, int value) {
  if (value != kKeep) flag = value;
}

// The level takes the family and the flags of a font code.
void ApplyFontCode(Conversion& q, const FontCode& row) {
  const int L = q.iEnvCount;
  if (row.family != nullptr) q.curr_fontnumb[L] = GetTexFontNumber(q, row.family);
  SetFlag(q.curr_fontscap[L], row.scaps);
  SetFlag(q.curr_fontbold[L], row.bold);
  if (row.ital != kUpright) {
    SetFlag(q.curr_fontital[L], row.ital);
  } else if (q.curr_fontital[L] != 0) {
    q.curr_fontital[L] = 0;
  } else {
    q.curr_fontscap[L] = 0;
  }
}

// "\f%d\b%d\i%d\scaps%d ": the level's family and flags, all of them.
void PutLevelFont(Conversion& q) {
  const int L = q.iEnvCount;
  q.fRtf.put_pieces("\\f", q.curr_fontnumb[L], "\\b", q.curr_fontbold[L], "\\i", q.curr_fontital[L],
                    "\\scaps", q.curr_fontscap[L], " ");
}

// \emph changes the shape only: italic, or upright where italic is on (by
// a font command or by the em declaration or environment), as LaTeX does.
constexpr FontCode kEmphItalic = {kFontEmph, nullptr, kKeep, kKeep, 1, "\\i "};
constexpr FontCode kEmphUpright = {kFontEmph, nullptr, kKeep, kKeep, 0, "\\i0 "};

const FontCode* EmphFontCode(const Conversion& q) {
  const bool italic = q.curr_fontital[q.iEnvCount] != 0 || q.font.Em_on != 0 || q.font.Em_env_on != 0;
  return italic ? &kEmphUpright : &kEmphItalic;
}

// The size names, by the smallest unscaled size each stands for.
struct SizeName {
  int at_least;
  const char* name;
};

const SizeName kSizeNames[] = {
    {60, "\\HUGE"},   {50, "\\Huge"},  {40, "\\huge"},       {34, "\\LARGE"},
    {28, "\\Large"},  {24, "\\large"}, {20, "\\normalsize"}, {18, "\\small"},
    {16, "\\footnotesize"}, {14, "\\scriptsize"},
};

const char* SizeNameFor(int code) {
  for (const SizeName& row : kSizeNames) {
    if (code >= row.at_least) return row.name;
  }
  return "\\tiny";
}

}  // namespace

void CmdSetFont(Conversion& q, int code) { q.writer->fonts->declaration(q, code); }

void CmdTextSetFont(Conversion& q, int code) {
  PushEnvironment(q, kLevelGroup);
  const int L = q.iEnvCount;
  q.MathMode[L] = 0;  // the argument is text, even inside a formula
  q.environ_mode[L] = kLevelGroup;
  // The stored text: the size in force, so that converting it restates the
  // size, a blank and the argument.  The joined text is kept whole: nothing
  // of the argument is cut.
  const char* size = q.LatexSize[L] != nullptr ? q.LatexSize[L] : "\\normalsize";
  SpareText stored(q);
  *stored += '{';
  *stored += size;
  *stored += ' ';
  {
    SpareText argument(q);
    GetParam(q, *argument, 1022);
    *stored += *argument;
  }
  *stored += "}\4";
  q.writer->fonts->argument(q, code);
  ConvertStoredText(q, *stored);
  PopEnvironment(q, kLevelGroup);
}

void CmdFontSize(Conversion& q, int code) {
  const int L = q.iEnvCount;
  q.LatexSize[L] = SizeNameFor(code);
  const int scaled = code * q.cls.fontsize / 20;
  q.fRtf.put_pieces("\\fs", scaled, " ");
  q.curr_fontsize[L] = scaled;
}

int RaisedSize(int size) {
  return size > 14 ? static_cast<int>(static_cast<float>(size * 0.75)) : size;
}

int ScaledSize(int size, double factor) {
  const float product = static_cast<float>(size * factor);
  return static_cast<int>(product + 0.45);
}

void CmdRestoreFont(Conversion& q) {
  const int L = q.iEnvCount;
  // "\fs%d\f%d\b%d\i%d\scaps%d "
  q.fRtf.put_pieces("\\fs", q.curr_fontsize[L], "\\f", q.curr_fontnumb[L], "\\b", q.curr_fontbold[L],
                    "\\i", q.curr_fontital[L], "\\scaps", q.curr_fontscap[L], " ");
}

// The `em` declaration: italic up to the end of the enclosing group; inside
// emphasis it switches to the plain format instead.
void CmdEmphasize(Conversion& q, int) {
  if (q.TABBING_ON) return;
  q.fRtf.put(q.font.Em_on == 0 ? "{\\i " : "{\\plain ");
  q.font.Em_on = ~q.font.Em_on;
  Convert(q);
  q.fRtf.put('}');
  q.font.Em_on = ~q.font.Em_on;
}

// The `em` environment: the begin opens italic, or closes it when emphasis
// is already on; the end closes what is still open.
void Format(Conversion& q, int code) {
  if (q.TABBING_ON) return;
  if (code == (kEmEnvironment | kBeginFlag)) {
    q.fRtf.put(q.font.Em_env_on == 0 ? "{\\i " : "} ");
    q.font.Em_env_on = ~q.font.Em_env_on;
  } else if (code == kEmEnvironment) {
    if (q.font.Em_env_on != 0) q.fRtf.put("} ");
    q.font.Em_env_on = 0;
  }
}

// \underline: the argument is underlined, and underlining ends with it.
void CmdCharFormat(Conversion& q, int code) {
  if (q.TABBING_ON) return;
  if (code == kUnderline) q.fRtf.put("\\ul ");
  Convert(q);
  if (code == kUnderline) q.fRtf.put("\\ul0 ");
}

// \mbox and \hbox: the blanks of the argument become ties, so the box is not
// broken across lines.  A box inside a box leaves the outer one's ties on.
void CmdMbox(Conversion& q, int) {
  const int outer = q.mbox;
  q.mbox = 1;
  Convert(q);
  q.mbox = outer;
}

namespace {

void ClassicDeclaration(Conversion& q, int code) {
  if (const FontCode* row = FindFontCode(code)) ApplyFontCode(q, *row);
  PutLevelFont(q);
}

// The fixed flags of the row, the level left as it was.
void ClassicArgument(Conversion& q, int code) {
  const FontCode* row = code == kFontEmph ? EmphFontCode(q) : FindFontCode(code);
  if (row == nullptr || row->text_rtf == nullptr) return;
  if (row->family != nullptr) q.fRtf.put_pieces("\\f", GetTexFontNumber(q, row->family));
  q.fRtf.put(row->text_rtf);
}

void ModernDeclaration(Conversion& q, int code) {
  const FontCode* row = FindIn(kModernDeclarations, code);
  if (row == nullptr) row = FindFontCode(code);
  if (row != nullptr) ApplyFontCode(q, *row);
  PutLevelFont(q);
}

// The argument's group starts from the enclosing font, so only what the
// command changes is written.
void ModernArgument(Conversion& q, int code) {
  if (code == kFontEmph) {
    // The em declaration and environment leave the level upright, so the
    // shape \emph picks is written whatever the level says.
    const FontCode* row = EmphFontCode(q);
    q.fRtf.put(row->text_rtf);
    ApplyFontCode(q, *row);
    return;
  }
  const FontCode* row = FindIn(kModernArguments, code);
  if (row == nullptr) return;
  const int L = q.iEnvCount;
  const int font = q.curr_fontnumb[L], bold = q.curr_fontbold[L], ital = q.curr_fontital[L];
  const int scaps = q.curr_fontscap[L];
  ApplyFontCode(q, *row);
  const size_t before = q.fRtf.tell();
  if (q.curr_fontnumb[L] != font) q.fRtf.put_pieces("\\f", q.curr_fontnumb[L]);
  if (q.curr_fontbold[L] != bold) q.fRtf.put(q.curr_fontbold[L] ? "\\b" : "\\b0");
  if (q.curr_fontital[L] != ital) q.fRtf.put(q.curr_fontital[L] ? "\\i" : "\\i0");
  if (q.curr_fontscap[L] != scaps) q.fRtf.put(q.curr_fontscap[L] ? "\\scaps" : "\\scaps0");
  if (q.fRtf.tell() != before) q.fRtf.put(' ');
}

}  // namespace

const FontWriter kClassicFonts = {.declaration = ClassicDeclaration, .argument = ClassicArgument};
const FontWriter kModernFonts = {.declaration = ModernDeclaration, .argument = ModernArgument};
