// The per-level character format and the commands that change family, shape,
// series and size.  The per-level arrays live in the core (every environment
// push copies them); the handlers here change only the current level's entry,
// so a switch made inside a group ends with the group in the RTF and in the
// arrays alike.
#pragma once
#include <string>

struct Conversion;

// The font codes of the font commands: a family, a shape or a series, or
// (the old commands, \rm to \sc) a family with all flags set.
enum FontCodeNumber {
  kFontRoman = 1,             // \rm, \textrm
  kFontSlanted = 2,           // \sl, \textsl
  kFontSans = 3,              // \sf
  kFontTypewriter = 4,        // \tt, \texttt
  kFontItalic = 5,            // \it, \textit
  kFontBold = 6,              // \bf, \textbf
  kFontRomanFamily = 7,       // \rmfamily
  kFontSansFamily = 8,        // \sffamily, \textsf
  kFontTypewriterFamily = 9,  // \ttfamily
  kFontSmallCapsFamily = 10,  // \scfamily
  kFontSmallCaps = 11,        // \sc, \textsc
  kFontSlantedShape = 13,     // \slshape
  kFontBoldSeries = 14,       // \bfseries
  kFontUprightShape = 15,     // \upshape
  kFontMediumSeries = 16,     // \mdseries
  // The argument forms that only target=modern knows.
  kFontEmph = 17,             // \emph: italic, or upright inside italic
  kFontUpright = 18,          // \textup
  kFontMedium = 19,           // \textmd
  kFontNormal = 20,           // \textnormal, \normalfont
  kFontItalicShape = 21,      // \itshape
  kFontSmallCapsShape = 22,   // \scshape
};

// The sizes of the size commands, in half-points for a 10 pt document.
enum FontSizeCode {
  kSizeTiny = 10,
  kSizeScriptsize = 14,
  kSizeFootnotesize = 16,
  kSizeSmall = 18,
  kSizeNormalsize = 20,
  kSizelarge = 24,
  kSizeLarge = 28,
  kSizeLARGE = 34,
  kSizehuge = 40,
  kSizeHuge = 50,
  kSizeHUGE = 60,
};

// The em environment's code, and \underline's.
constexpr int kEmEnvironment = 1;
constexpr int kUnderline = 3;

// Switches the current level to a family, shape or series (a FontCodeNumber)
// and writes the level's family and flags (FontWriter: under target=modern a
// declaration changes its own property and keeps the others, as in LaTeX).
void CmdSetFont(Conversion& q, int code);

// Converts one braced argument in a font of its own, inside a group.  Under
// target=modern the argument's font is the enclosing one with the one
// property of the command changed, and the group's level takes it, so that
// what is inside knows the font (\emph inside italic is upright).
void CmdTextSetFont(Conversion& q, int code);
// `code` is a size in half-points for a 10 pt document; the level gets it
// scaled to the base size.
void CmdFontSize(Conversion& q, int code);
// Writes the current level's whole character format again.
void CmdRestoreFont(Conversion& q);
void CmdEmphasize(Conversion& q, int code);
void Format(Conversion& q, int code);
void CmdCharFormat(Conversion& q, int code);
void CmdMbox(Conversion& q, int code);

// Sizes derived from a font size (half-points), computed the way every
// derived size is: the product is rounded to single precision first.
//
// The size of raised or lowered small text (superscripts, subscripts, French
// abbreviations, \textsuperscript): above 14 half-points three quarters of
// `size`, truncated; 14 and below stay as they are.
int RaisedSize(int size);
// `size` times `factor`, plus 0.45, truncated: a raise, a drop or a logo
// letter's size.
int ScaledSize(int size, double factor);

// How the font commands change the font (the writer's entry, writer.h).  The
// classic RTF takes the rows of the behaviour of old: \rmfamily, \sffamily
// and \ttfamily end small capitals, \upshape ends italic alone, and the
// argument forms (\textbf and kin) write a fixed set of flags, \textbf
// ending italic, \textsl ending bold, without the level knowing.  The modern
// RTF changes the one property that LaTeX's font selection changes: the
// family, the series, or the shape (italic and slanted, small capitals, and
// upright, which ends italic or else small capitals), so that \textit inside
// \textbf is bold italic and \scshape in \sffamily small capitals in sans
// serif; the argument's level takes the font.
struct FontWriter {
  // A declaration (\bfseries, \itshape, ...): the level takes the font,
  // whose family and flags are written.
  void (*declaration)(Conversion& q, int code);
  // The font of an argument form, written at the start of its group.
  void (*argument)(Conversion& q, int code);
};
extern const FontWriter kClassicFonts;
extern const FontWriter kModernFonts;
