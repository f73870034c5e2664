// The environment stack: one command table and one level code per open
// environment or brace group, and the per-level formatting state that each
// push copies from the level below, so that RTF groups and formatting open
// and close together.
#pragma once
#include "state.h"

// Level codes.
enum LevelCode {
  kLevelPreamble = 1,
  kLevelDocument = 2,
  kLevelItemize = 3,
  kLevelEnumerate = 4,
  kLevelDescription = 5,
  kLevelTabbing = 6,
  kLevelGerman = 7,
  kLevelLetter = 8,
  kLevelGroup = 9,
  kLevelCenter = 11,
  kLevelFlushRight = 12,
  kLevelFlushLeft = 13,
  kLevelTabular = 20,
  kLevelQuote = 22,
  kLevelQuotation = 23,
  kLevelSuperscript = 29,
  kLevelSubscript = 30,
  kLevelFootnote = 36,
  kLevelMulticols = 37,
  kLevelPicture = 38,
  kLevelMusic = 39,
  kLevelTitle = 40,
  kLevelAuthor = 41,
  kLevelUndefined = 999,
};

void PushEnvironment(CoreState& q, int code);
void PopEnvironment(CoreState& q, int code);
void ClearEnvironment(CoreState& q);
