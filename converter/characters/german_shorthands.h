// babel's German shorthands under target=modern: where the language in
// force is german, ngerman, austrian, naustrian, swissgerman or
// nswissgerman (and only there), a double quote and the character after it
// are one of the shorthands of germanb.ldf:
//   "a "o "u "e "i and their capitals: the letter with a diaeresis (ä, Ë)
//   "s "z: ß;  "S: SS;  "Z: SZ
//   "c "f "l "m "n "p "r "t: the letter ("ck, "ff: a ck or ff that breaks
//       differently in a hyphenated word, the same word unbroken)
//   "- an optional hyphen;  "~ a hyphen that never breaks;  "= a hyphen
//   "" and "| nothing (a break point, a ligature broken)
//   "` „   "' “   "< «   "> »
// Any other character after the quote is a quote before it, as babel types
// one.  Elsewhere the double quote is a double quote.
#pragma once

struct Conversion;

// The writer's entry for a double quote under target=modern; the byte after
// the quote is still unread.
void GermanShorthand(Conversion& q);
