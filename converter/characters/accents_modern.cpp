// The accents and text letters of target=modern: every text accent of LaTeX
// on every letter, written as Unicode.  Where Unicode has a precomposed
// character for the accented letter (é, č, ő, ḇ) that character is written,
// as a word processor's own input would hold it; elsewhere the letter is
// followed by the combining mark (o͡o, ı̇), which every reader of today
// draws over the letter.
#include <cstdint>
#include <string_view>

#include "characters/accents.h"
#include "conversion.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "core/utf8.h"
#include "document/paragraphs.h"

namespace {

// One accent: its combining mark, the character that shows the accent alone
// (`\^{}` is a circumflex; 0 where Unicode has none, the mark then stands on
// a no-break space), and the letters it composes with, each beside its
// precomposed form.  The rows are in the order of Accent.
struct Composition {
  char16_t mark;
  char16_t alone;
  const char16_t* letters;
  const char16_t* composed;
};

// From Unicode's canonical compositions of the Latin letters (and Æ, Ø, Å,
// on which LaTeX's \ae, \o and \aa put accents too) with each mark.
// clang-format off
const Composition kCompositions[kAccentCount] = {
  /* kAcute */       {0x0301, 0x00B4, u"ACEGIKLMNOPRSUWYZacegiklmnoprsuwyzÆæØøÅå",
                                      u"ÁĆÉǴÍḰĹḾŃÓṔŔŚÚẂÝŹáćéǵíḱĺḿńóṕŕśúẃýźǼǽǾǿǺǻ"},
  /* kGrave */       {0x0300, 0x0060, u"AEINOUWYaeinouwy",
                                      u"ÀÈÌǸÒÙẀỲàèìǹòùẁỳ"},
  /* kCircumflex */  {0x0302, 0x02C6, u"ACEGHIJOSUWYZaceghijosuwyz",
                                      u"ÂĈÊĜĤÎĴÔŜÛŴŶẐâĉêĝĥîĵôŝûŵŷẑ"},
  /* kDiaeresis */   {0x0308, 0x00A8, u"AEHIOUWXYaehiotuwxy",
                                      u"ÄËḦÏÖÜẄẌŸäëḧïöẗüẅẍÿ"},
  /* kTilde */       {0x0303, 0x02DC, u"AEINOUVYaeinouvy",
                                      u"ÃẼĨÑÕŨṼỸãẽĩñõũṽỹ"},
  /* kMacron */      {0x0304, 0x00AF, u"AEGIOUYaegiouyÆæ",
                                      u"ĀĒḠĪŌŪȲāēḡīōūȳǢǣ"},
  /* kDotAbove */    {0x0307, 0x02D9, u"ABCDEFGHIMNOPRSTWXYZabcdefghmnoprstwxyz",
                                      u"ȦḂĊḊĖḞĠḢİṀṄȮṖṘṠṪẆẊẎŻȧḃċḋėḟġḣṁṅȯṗṙṡṫẇẋẏż"},
  /* kBreve */       {0x0306, 0x02D8, u"AEGIOUaegiou",
                                      u"ĂĔĞĬŎŬăĕğĭŏŭ"},
  /* kCaron */       {0x030C, 0x02C7, u"ACDEGHIKLNORSTUZacdeghijklnorstuz",
                                      u"ǍČĎĚǦȞǏǨĽŇǑŘŠŤǓŽǎčďěǧȟǐǰǩľňǒřšťǔž"},
  /* kDoubleAcute */ {0x030B, 0x02DD, u"OUou",
                                      u"ŐŰőű"},
  /* kCedilla */     {0x0327, 0x00B8, u"CDEGHKLNRSTcdeghklnrst",
                                      u"ÇḐȨĢḨĶĻŅŖŞŢçḑȩģḩķļņŗşţ"},
  /* kOgonek */      {0x0328, 0x02DB, u"AEIOUaeiou",
                                      u"ĄĘĮǪŲąęįǫų"},
  /* kRing */        {0x030A, 0x02DA, u"AUauwy",
                                      u"ÅŮåůẘẙ"},
  /* kDotBelow */    {0x0323, 0,      u"ABDEHIKLMNORSTUVWYZabdehiklmnorstuvwyz",
                                      u"ẠḄḌẸḤỊḲḶṂṆỌṚṢṬỤṾẈỴẒạḅḍẹḥịḳḷṃṇọṛṣṭụṿẉỵẓ"},
  /* kMacronBelow */ {0x0331, 0x02CD, u"BDKLNRTZbdhklnrtz",
                                      u"ḆḎḴḺṈṞṮẔḇḏẖḵḻṉṟṯẕ"},
  /* kTie */         {0x0361, 0,      u"",
                                      u""},
};
// clang-format on

// The letter commands of the text fonts, and the letter each stands for.
struct LetterCommand {
  std::string_view name;
  uint32_t code;
};
constexpr LetterCommand kLetterCommands[] = {
    {"i", 0x0131},  {"j", 0x0237},  {"l", 0x0142},  {"L", 0x0141},  {"o", 0x00F8},
    {"O", 0x00D8},  {"ae", 0x00E6}, {"AE", 0x00C6}, {"oe", 0x0153}, {"OE", 0x0152},
    {"aa", 0x00E5}, {"AA", 0x00C5}, {"ss", 0x00DF}, {"dh", 0x00F0}, {"DH", 0x00D0},
    {"th", 0x00FE}, {"TH", 0x00DE}, {"ng", 0x014B}, {"NG", 0x014A},
};

uint32_t LetterOfCommand(std::string_view name) {
  for (const LetterCommand& row : kLetterCommands) {
    if (row.name == name) return row.code;
  }
  return 0;
}

constexpr uint32_t kDotlessI = 0x0131;
constexpr uint32_t kDotlessJ = 0x0237;
constexpr uint32_t kNoBreakSpace = 0x00A0;

// Writes one character of the text: ASCII as it stands (the RTF's own
// special characters escaped), the rest as the scanner writes UTF-8 input.
void PutCharacter(Conversion& q, uint32_t code) {
  if (code >= 0x80) {
    PutRtfCharacter(q.fRtf, code);
    return;
  }
  if (code == '\\' || code == '{' || code == '}') q.fRtf.put('\\');
  q.fRtf.put(static_cast<char>(code));
}

// The argument without the braces that enclose all of it ({{e}} is e).
std::string_view Unbraced(std::string_view text) {
  while (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
    int depth = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
      if (text[i] == '{') ++depth;
      if (text[i] == '}' && --depth == 0) break;
    }
    if (i != text.size() - 1) break;  // {a}{b}: the first brace closes early
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// The letter the accent stands on, at the start of the argument: its code
// point, and how many bytes of the argument it takes.  A letter command (\i,
// \ae) counts with the blanks after it; 0 when the argument starts with
// another command, which is then converted with the mark after it.
struct Base {
  uint32_t code = 0;
  size_t length = 0;
  bool dotless = false;  // \i or \j: the accent replaces the dot
};

Base BaseLetter(const Conversion& q, std::string_view text) {
  Base base;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first == '\\') {
    size_t end = 1;
    while (end < text.size() && IsAsciiLetter(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view name = text.substr(1, end - 1);
    base.code = LetterOfCommand(name);
    if (base.code == 0) return base;
    while (end < text.size() && text[end] == ' ') ++end;
    base.length = end;
    base.dotless = base.code == kDotlessI || base.code == kDotlessJ;
    return base;
  }
  if (first >= 0x80 && q.InputUTF8) {
    const Utf8Char c = DecodeUtf8(text);
    if (c.valid) {
      base.code = c.code;
      base.length = c.length;
      return base;
    }
  }
  base.code = first;
  base.length = 1;
  return base;
}

// The Unicode character of an accent over a letter (both code points), or 0
// where Unicode has no precomposed one.
uint32_t ComposedLetter(Accent accent, uint32_t letter) {
  if (accent < 0 || accent >= kAccentCount) return 0;
  const Composition& row = kCompositions[accent];
  for (size_t i = 0; row.letters[i] != 0; ++i) {
    if (row.letters[i] == letter) return row.composed[i];
  }
  return 0;
}

// The accented letter: the precomposed character, or the letter and the
// mark.  \i and \j compose as i and j do (LaTeX's í is \'{\i}), and keep
// their dotless form under a mark that composes with neither.
void PutAccented(Conversion& q, Accent accent, const Base& base) {
  uint32_t letter = base.code;
  if (base.dotless) letter = base.code == kDotlessI ? 'i' : 'j';
  if (const uint32_t composed = ComposedLetter(accent, letter)) {
    PutCharacter(q, composed);
    return;
  }
  PutCharacter(q, base.code);
  PutCharacter(q, kCompositions[accent].mark);
}

// The accent with nothing under it: its spacing form, as LaTeX shows \^{}.
void PutAccentAlone(Conversion& q, Accent accent) {
  const Composition& row = kCompositions[accent];
  if (row.alone != 0) {
    PutCharacter(q, row.alone);
    return;
  }
  PutCharacter(q, kNoBreakSpace);
  PutCharacter(q, row.mark);
}

// An argument that is a control word (\'\i) is followed by blanks that TeX
// does not read as text, as after any command name: í in \'\i x is joined
// to the x.  The reader has given back the byte after the word's letters.
void SkipBlanksAfterControlWord(Conversion& q, const std::string& argument) {
  const size_t p = q.fTex.position();
  if (argument.empty() || argument[0] != '\\') return;
  if (p == 0 || !IsAsciiLetter(static_cast<unsigned char>(q.fTex.text()[p - 1]))) return;
  int c;
  do {
    c = q.fTex.get();
  } while (c == ' ' || c == '\t');
  if (c != kEnd) q.fTex.unget();
}

// Every accent reads its argument as the classic ones do, braced or not; an
// argument of several letters keeps the rest after the accented first one
// (\t{oo} puts the tie between them).  Nothing is written before the
// document, as for all text there.
void WriteModernAccent(Conversion& q, Accent accent) {
  std::string argument;
  GetParam(q, argument, 1 << 20);
  SkipBlanksAfterControlWord(q, argument);
  if (q.bInDocument != 1) return;
  DoBeginparagraph(q);
  q.ParDone = 0;
  const std::string_view text = Unbraced(argument);
  if (text.empty()) {
    PutAccentAlone(q, accent);
    return;
  }
  const Base base = BaseLetter(q, text);
  if (base.code == 0) {
    // Another command under the accent: its text, the mark on what it ends with.
    ConvertString(q, std::string(text));
    PutCharacter(q, kCompositions[accent].mark);
    return;
  }
  const bool math_letter = q.MathMode[q.iEnvCount] != 0 && base.code < 0x80 && IsAsciiLetter(static_cast<int>(base.code));
  if (math_letter) q.fRtf.put("{\\i ");
  PutAccented(q, accent, base);
  if (math_letter) q.fRtf.put('}');
  if (base.length < text.size()) ConvertString(q, std::string(text.substr(base.length)));
}

}  // namespace

// A reader without Unicode shows the letter of the command's name (l for
// ł, n for ŋ) where the code page has no such letter, as direct.cfg writes
// them.
void CmdTextCharacter(Conversion& q, int code) {
  if (q.bInDocument != 1) return;
  DoBeginparagraph(q);
  q.ParDone = 0;
  char fallback = '?';
  for (const LetterCommand& row : kLetterCommands) {
    if (row.code == static_cast<uint32_t>(code)) fallback = row.name[0];
  }
  if (code < 0x80) {
    PutCharacter(q, static_cast<uint32_t>(code));
  } else {
    PutRtfCharacter(q.fRtf, static_cast<uint32_t>(code), fallback);
  }
}

const AccentWriter kModernAccents = {.accent = WriteModernAccent};
