// French abbreviations, raised text (\textsuperscript), and German mode with
// its double-quote shorthands and commands.
#pragma once
#include <string>

struct Conversion;

// The French abbreviations; all but \fup raise fixed letters.
enum FrenchAbbreviation {
  kFrenchIer = 1,      // \ier: 1er
  kFrenchIere,         // \iere
  kFrenchIers,         // \iers
  kFrenchIeres,        // \ieres
  kFrenchIeme,         // \ieme
  kFrenchIemes,        // \iemes
  kFrenchDegree,       // \degree, \degres, \textdegree
  kFrenchNumero,       // \numero
  kFrenchNumeros,      // \numeros
  kFrenchNumeroCap,    // \Numero
  kFrenchNumerosCap,   // \Numeros
  kFrenchPrimo,        // \primo
  kFrenchSecundo,      // \secundo
  kFrenchTertio,       // \tertio
  kFrenchQuarto,       // \quarto
  kFrenchFup,          // \fup: its converted argument raised
};
void CmdFrenchAbbrev(Conversion& q, int code);
void CmdSuperscript(Conversion& q, int code);
// A double quote in German mode; reads the character after it.
void TranslateGerman(Conversion& q);
// A double quote: the scanner's hook, which the target's writer serves
// (LanguageWriter in document_language.h).
void DoubleQuote(Conversion& q);
// What the classic RTF makes of a double quote: TranslateGerman in German
// mode, else the quote itself.
void ClassicDoubleQuote(Conversion& q);
// The commands of German mode.
enum GermanCommand { kGermanCk = 1, kGermanGlqq, kGermanGlq, kGermanGrqq, kGermanGrq };
void GermanPrint(Conversion& q, int code);
