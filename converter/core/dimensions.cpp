#include "core/dimensions.h"

#include <cstdlib>

#include "core/current_input.h"
#include "core/messages.h"
#include "core/text.h"
#include "twips.h"

namespace {

void AppendDigits(CoreState& q, std::string& number, int& c) {
  while (IsAsciiDigit(c)) {
    number += static_cast<char>(c);
    c = ReadCounted(q);
  }
}

}  // namespace

int DimenToTwips(CoreState& q, float size, const std::string& unit) {
  Trace(q, "\n>DimenToTwips %f, %s", static_cast<double>(size), unit.c_str());
  long double twips = 0;
  if (!UnitToTwips(size, unit, twips)) {
    error(q, StrFormat("Illegal dimension unit %s at line %d", unit.c_str(),
                       static_cast<int>(q.linenumber)));
  }
  const int result = TruncateTwips(twips);
  Trace(q, "\n<DimenToTwips %d", result);
  return result;
}

bool ReadDimension(CoreState& q, float& size, std::string& unit) {
  unit.clear();
  int c = ReadCounted(q);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') c = ReadCounted(q);

  // The number: an optional sign, digits with an optional decimal point, and
  // an exponent only when digits follow the 'e' (so "2ex" reads 2 and "ex").
  std::string number;
  if (c == '+' || c == '-') {
    number += static_cast<char>(c);
    c = ReadCounted(q);
  }
  const size_t digits_before = number.size();
  AppendDigits(q, number, c);
  if (c == '.') {
    number += '.';
    c = ReadCounted(q);
    AppendDigits(q, number, c);
  }
  const bool has_digits = number.find_first_of("0123456789", digits_before) != std::string::npos;
  if (!has_digits) {
    if (c != kEnd) {
      if (c == '\n') --q.linenumber;
      q.fTex.unget();
    }
    return false;
  }
  if (c == 'e' || c == 'E') {
    const std::string& text = q.fTex.text();
    size_t p = q.fTex.position();  // just after the 'e'
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (p < text.size() && IsAsciiDigit(static_cast<unsigned char>(text[p]))) {
      number += 'e';
      c = ReadCounted(q);
      if (c == '+' || c == '-') {
        number += static_cast<char>(c);
        c = ReadCounted(q);
      }
      AppendDigits(q, number, c);
    }
  }
  size = std::strtof(number.c_str(), nullptr);

  // The unit: the byte that ended the number and the one after it, whatever
  // they are.
  if (c != kEnd) {
    unit += static_cast<char>(c);
    c = ReadCounted(q);
    if (c != kEnd) unit += static_cast<char>(c);
  }
  return true;
}

int TextDimensionToTwips(CoreState& q, const std::string& text) {
  float size = 0;
  std::string unit;
  {
    ScopedInput held(q, text);
    ReadDimension(q, size, unit);
  }
  return DimenToTwips(q, size, unit);
}

namespace {

int PeekByte(const CoreState& q, size_t ahead = 0) {
  const std::string& text = q.fTex.text();
  const size_t p = q.fTex.position() + ahead;
  return p < text.size() ? static_cast<unsigned char>(text[p]) : kEnd;
}

int LowerLetter(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Whether the keyword (lower case) comes next, in any case; it is then read.
bool TakeKeyword(CoreState& q, const char* keyword) {
  size_t n = 0;
  for (; keyword[n] != '\0'; ++n) {
    if (LowerLetter(PeekByte(q, n)) != keyword[n]) return false;
  }
  for (size_t i = 0; i < n; ++i) q.fTex.get();
  return true;
}

// Blanks, tabs and line ends (at most `line_ends` of them, so that an empty
// line after a length still ends its paragraph); line ends are counted.
// Returns whether any.
bool SkipWhite(CoreState& q, std::string& text, int line_ends = -1) {
  bool any = false;
  for (int c = PeekByte(q); c == ' ' || c == '\t' || (c == '\n' && line_ends != 0); c = PeekByte(q)) {
    if (c == '\n') {
      --line_ends;
      q.InputLineEmpty = 1;  // the next line starts here, as for the scanner
    }
    ReadCounted(q);
    text += static_cast<char>(c);
    any = true;
  }
  return any;
}

// The length commands that the length reader measures.
enum class LengthCommand { kNone, kTextWidth, kTextHeight, kPaperWidth, kPaperHeight, kBaselineSkip, kParIndent };

LengthCommand FindLengthCommand(const std::string& name) {
  if (name == "textwidth" || name == "linewidth" || name == "columnwidth" || name == "hsize") {
    return LengthCommand::kTextWidth;
  }
  if (name == "textheight" || name == "vsize") return LengthCommand::kTextHeight;
  if (name == "paperwidth") return LengthCommand::kPaperWidth;
  if (name == "paperheight") return LengthCommand::kPaperHeight;
  if (name == "baselineskip") return LengthCommand::kBaselineSkip;
  if (name == "parindent") return LengthCommand::kParIndent;
  return LengthCommand::kNone;
}

// The length of a command, in twips, when it is one known here.
bool CommandLength(const CoreState& q, const std::string& name, long double& twips) {
  const ClassSettings& cls = q.cls;
  switch (FindLengthCommand(name)) {
    case LengthCommand::kTextWidth: twips = cls.textwidth; return true;
    case LengthCommand::kTextHeight: twips = cls.textheight; return true;
    case LengthCommand::kPaperWidth: twips = cls.paperwidth; return true;
    case LengthCommand::kPaperHeight: twips = cls.paperheight; return true;
    // 1.2 times the font size; a half-point is 10 twips.
    case LengthCommand::kBaselineSkip: twips = 12.0L * q.curr_fontsize[q.iEnvCount]; return true;
    case LengthCommand::kParIndent: twips = q.parindent[q.iEnvCount]; return true;
    case LengthCommand::kNone: return false;
  }
  return false;
}

// The units beyond the exact table: em and ex of the current font, math
// units, and pixels as big points.
bool ExtraUnit(const CoreState& q, long double size, const std::string& unit, long double& twips) {
  const long double em = 10.0L * q.curr_fontsize[q.iEnvCount];
  if (unit == "em") twips = size * em;
  else if (unit == "ex") twips = size * em * 0.430555L;
  else if (unit == "mu") twips = size * em / 18;
  else if (unit == "px") twips = size * kTwipsPerInch / 72;
  else return false;
  return true;
}

// The number of a length: digits with a point or a comma before the
// decimals.  Empty when there is none.
std::string TakeNumber(CoreState& q, bool& comma) {
  std::string number;
  for (int c = PeekByte(q); IsAsciiDigit(c) || c == '.' || c == ','; c = PeekByte(q)) {
    q.fTex.get();
    if (c == ',') comma = true;
    number += c == ',' ? '.' : static_cast<char>(c);
  }
  return number;
}

// The sign of a length: any number of + and -, blanks between them.
int TakeSign(CoreState& q, std::string& text, bool& exact) {
  int sign = 1;
  for (int c = PeekByte(q); c == '+' || c == '-' || c == ' '; c = PeekByte(q)) {
    q.fTex.get();
    text += static_cast<char>(c);
    if (c == '-') sign = -sign;
    if (c == ' ') exact = false;
  }
  return sign;
}

// A length given by a command, times the number before it (1 without one).
void CommandComponent(CoreState& q, long double factor, Length& result) {
  q.fTex.get();
  std::string name;
  while (IsAsciiLetter(PeekByte(q))) name += static_cast<char>(q.fTex.get());
  result.text += "\\" + name;
  long double twips = 0;
  result.how = CommandLength(q, name, twips) ? Length::kMeasured : Length::kUnmeasured;
  result.twips = TruncateTwips(factor * twips);
}

// The two letters of a unit, and whether they are one of the exact table in
// its spelling.  Without a unit TeX takes points, and so does this.
long double UnitTwips(CoreState& q, long double size, Length& result, bool& exact) {
  std::string unit, lower;
  while (unit.size() < 2 && IsAsciiLetter(PeekByte(q))) {
    const int c = q.fTex.get();
    unit += static_cast<char>(c);
    lower += static_cast<char>(LowerLetter(c));
  }
  long double twips = 0;
  if (UnitToTwips(static_cast<float>(size), lower, twips)) {
    exact = exact && unit == lower;
  } else if (ExtraUnit(q, size, lower, twips)) {
    exact = false;
  } else {
    for (size_t i = 0; i < unit.size(); ++i) q.fTex.unget();
    unit.clear();
    twips = size * 20;
    exact = false;
  }
  result.text += unit;
  return twips;
}

// One length or glue component; `fil` allows the infinite units of glue,
// which give no length.
Length ReadComponent(CoreState& q, bool fil) {
  Length result;
  bool exact = true;
  const int sign = TakeSign(q, result.text, exact);
  bool comma = false;
  const std::string number = TakeNumber(q, comma);
  result.text += number;
  if (comma) exact = false;
  const long double size = sign * (number.empty() ? 1.0L : std::strtold(number.c_str(), nullptr));
  std::string white;  // not shown in messages
  if (SkipWhite(q, white, 1)) exact = false;
  if (PeekByte(q) == '\\') {
    CommandComponent(q, size, result);
    return result;
  }
  if (number.empty()) return result;  // no length here
  result.how = Length::kMeasured;
  if (TakeKeyword(q, "true")) {
    result.text += "true";
    exact = false;
  }
  if (fil && TakeKeyword(q, "fil")) {
    result.text += "fil";
    while (TakeKeyword(q, "l")) result.text += "l";
    return result;
  }
  result.twips = TruncateTwips(UnitTwips(q, size, result, exact));
  result.exact_form = exact;
  return result;
}

// "plus" and "minus" parts of glue, read and dropped.
bool SkipGlueParts(CoreState& q, std::string& text) {
  bool any = false;
  for (;;) {
    const std::string& input = q.fTex.text();
    size_t p = q.fTex.position();
    while (p < input.size() && (input[p] == ' ' || input[p] == '\t')) ++p;
    const size_t blanks = p - q.fTex.position();
    size_t k = 0;
    const char* keyword = nullptr;
    for (const char* candidate : {"plus", "minus"}) {
      for (k = 0; candidate[k] != '\0' && p + k < input.size() &&
                  LowerLetter(static_cast<unsigned char>(input[p + k])) == candidate[k];
           ++k) {
      }
      if (candidate[k] == '\0') {
        keyword = candidate;
        break;
      }
    }
    if (keyword == nullptr) return any;
    for (size_t i = 0; i < blanks + k; ++i) q.fTex.get();
    text += StrFormat(" %s", keyword);
    text += ReadComponent(q, true).text;
    any = true;
  }
}

}  // namespace

Length ReadLength(CoreState& q) {
  std::string white;  // not part of the length's text
  bool exact = true;
  SkipWhite(q, white);  // the exact form allows white space first
  if (PeekByte(q) == '=') {
    q.fTex.get();
    exact = false;
    SkipWhite(q, white);
  }
  Length length = ReadComponent(q, false);
  if (length.how != Length::kMissing && SkipGlueParts(q, length.text)) exact = false;
  length.exact_form = length.exact_form && exact;
  return length;
}

void WarnKeptLength(CoreState& q, const Length& length, const std::string& owner, const char* fallback) {
  const int line = static_cast<int>(q.linenumber);
  if (length.how == Length::kMissing) {
    warning(q, StrFormat("no length after %s at line %d, %s", owner.c_str(), line, fallback),
            "length not measured", owner);
  } else if (length.how == Length::kUnmeasured) {
    warning(q, StrFormat("length %s of %s at line %d cannot be measured, %s", length.text.c_str(), owner.c_str(),
                         line, fallback),
            "length not measured", owner);
  } else if (!length.exact_form) {
    warning(q, StrFormat("length %s of %s at line %d read as %d twips", length.text.c_str(), owner.c_str(), line,
                         length.twips),
            "length read as LaTeX reads it", owner);
  }
}

bool KnownLengthCommand(const std::string& name) { return FindLengthCommand(name) != LengthCommand::kNone; }

Length TextLength(CoreState& q, const std::string& text) {
  ScopedInput held(q, text);
  return ReadLength(q);
}
