// The level codes: the number that names each kind of environment level.
// environ_type and environ_mode hold them per level; the level-to-table rows
// of the command tables say which table each code brings.
#pragma once

enum LevelCode {
  kLevelPreamble = 1,
  kLevelDocument = 2,
  kLevelItemize = 3,          // also list and narrowitemize
  kLevelEnumerate = 4,
  kLevelDescription = 5,
  kLevelTabbing = 6,
  kLevelGerman = 7,
  kLevelLetter = 8,
  kLevelGroup = 9,            // a brace group, or an argument converted as one
  kLevelCenter = 11,
  kLevelFlushRight = 12,
  kLevelFlushLeft = 13,
  kLevelTabular = 20,
  kLevelQuote = 22,
  kLevelQuotation = 23,
  kLevelSuperscript = 29,
  kLevelSubscript = 30,
  kLevelInlineFormula = 31,   // $...$
  kLevelDollarDisplay = 32,   // $$...$$
  kLevelMathEnvironment = 33, // the math environment
  kLevelDisplayFormula = 34,  // \[...\] and displaymath
  kLevelFootnote = 36,
  kLevelMulticols = 37,
  kLevelPicture = 38,
  kLevelMusic = 39,
  kLevelTitle = 40,
  kLevelAuthor = 41,
  // The levels of target=modern's own environments.
  kLevelFloat = 42,           // figure, figure*, wrapfigure: a centred block
  kLevelSubfloat = 43,        // a sub-figure inside a float
  kLevelBibliography = 45,    // thebibliography: the reference list, which brings \bibitem
  kLevelUndefined = 999,      // an environment that no row names
};
