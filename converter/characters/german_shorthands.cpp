#include "characters/german_shorthands.h"

#include <cstdint>

#include "characters/document_language.h"
#include "conversion.h"
#include "core/utf8.h"

namespace {

// What a shorthand writes: a character, a text of the RTF, or nothing.
struct Shorthand {
  char after;         // the character after the quote
  uint32_t character; // 0: `rtf` instead
  const char* rtf;
};

// clang-format off
const Shorthand kShorthands[] = {
  {'a', 0x00E4, nullptr}, {'o', 0x00F6, nullptr}, {'u', 0x00FC, nullptr},
  {'e', 0x00EB, nullptr}, {'i', 0x00EF, nullptr},
  {'A', 0x00C4, nullptr}, {'O', 0x00D6, nullptr}, {'U', 0x00DC, nullptr},
  {'E', 0x00CB, nullptr}, {'I', 0x00CF, nullptr},
  {'s', 0x00DF, nullptr}, {'z', 0x00DF, nullptr}, {'S', 0, "SS"},  {'Z', 0, "SZ"},
  {'c', 0, "c"}, {'f', 0, "f"}, {'l', 0, "l"}, {'m', 0, "m"},
  {'n', 0, "n"}, {'p', 0, "p"}, {'r', 0, "r"}, {'t', 0, "t"},
  {'-', 0, "\\-"},    // optional hyphen
  {'~', 0, "\\_"},    // non-breaking hyphen
  {'=', 0, "-"},
  {'"', 0, ""},       // a break point without a hyphen
  {'|', 0, ""},       // a ligature broken
  {'`', 0x201E, nullptr}, {'\'', 0x201C, nullptr},
  {'<', 0x00AB, nullptr}, {'>', 0x00BB, nullptr},
};
// clang-format on

}  // namespace

void GermanShorthand(Conversion& q) {
  if (!GermanShorthandsOn(q)) {
    q.fRtf.put('"');
    return;
  }
  const int c = q.fTex.get();
  for (const Shorthand& row : kShorthands) {
    if (row.after != c) continue;
    if (row.character != 0) {
      PutRtfCharacter(q.fRtf, row.character);
    } else {
      q.fRtf.put(row.rtf);
    }
    q.ParDone = 0;
    return;
  }
  // No shorthand: the quote, and the character left to the scanner.
  q.fRtf.put('"');
  if (c != kEnd) q.fTex.unget();
}
