// Accented letters, the letters of the text fonts (\ae, \o, \ss, ...),
// \today, \ldots and \hyphenation.
#pragma once
#include <string>

struct Conversion;

// LaTeX's text accents, by the command that puts each on a letter.
enum Accent {
  kAcute,         // \'
  kGrave,         // \`
  kCircumflex,    // \^
  kDiaeresis,     // \"
  kTilde,         // \~
  kMacron,        // \=
  kDotAbove,      // \.
  kBreve,         // \u
  kCaron,         // \v
  kDoubleAcute,   // \H
  kCedilla,       // \c
  kOgonek,        // \k
  kRing,          // \r
  kDotBelow,      // \d
  kMacronBelow,   // \b
  kTie,           // \t: over two letters
  kAccentCount,
};

void CmdToday(Conversion& q, int code);
void CmdRApostrophChar(Conversion& q, int code);
void CmdLApostrophChar(Conversion& q, int code);
void CmdSpitzeChar(Conversion& q, int code);
void CmdTildeChar(Conversion& q, int code);
void CmdLdots(Conversion& q, int code);
void CmdCedillaChar(Conversion& q, int code);
void CmdHyphenation(Conversion& q, int code);
void CmdUmlaute(Conversion& q, int code);
void CmdMacronChar(Conversion& q, int code);
// The accents that only target=modern knows (\. \u \v \H \k \r \d \b \t);
// `code` is an Accent.
void CmdAccent(Conversion& q, int code);
// A letter or sign of the text fonts (\i, \ae, \ss, \ng, \glqq, ...) under
// target=modern; `code` is its Unicode code point.
void CmdTextCharacter(Conversion& q, int code);

// How an accent command is written (the writer's entry, writer.h).  The
// classic RTF has the accented letters of the ANSI code page for six
// accents and drops the letter where the code page lacks it; the macron is
// a warning, and the letter after it stays plain.  The modern RTF writes
// every accent on every letter as Unicode: the precomposed character where
// there is one, else the letter and the combining mark; an empty argument
// gives the accent alone, and nothing of a longer argument is lost.
struct AccentWriter {
  void (*accent)(Conversion& q, Accent accent);
};
extern const AccentWriter kClassicAccents;
extern const AccentWriter kModernAccents;
