// What LibreOffice makes of RTF math, and the forms that keep its reading
// right.  LibreOffice turns each equation into StarMath text: the text of
// every run, the runs joined by blanks, and its own keywords around the
// structures; StarMath then parses that text.  So a run's text is read as
// StarMath, and some of it reads wrong: "|" is "or", "to" and "over" are
// keywords, a lone "(" or an "=" with nothing before it breaks the whole
// formula, and of a run's properties only "normal text" is kept (so
// upright letters show italic).  The writer uses these tests to choose,
// among the RTF forms that mean the same to Word, the one LibreOffice reads
// as meant.
#pragma once
#include <cstdint>
#include <string_view>

// Whether `letters`, a run of letters, is a StarMath keyword ("to", "in",
// "sum", "over" ...), which StarMath would read as such.
bool IsStarMathKeyword(std::string_view letters);
// Whether StarMath knows `name` as a function and sets it upright: "sin",
// "log", "lim" ... ("max" it sets in italics, as a variable).
bool IsStarMathFunction(std::string_view name);
// Whether StarMath reads the character as an operator or escape of its own
// ("|", "#", "&", "^", "_", "\"", "%", "~", "`"), so that a run of it
// has to be normal text.
bool StarMathMisreads(uint32_t code);
// Whether the run's text is an operator that StarMath needs an operand
// before (= < > / !) or after (= < > + - /).  A bracket StarMath pairs
// itself, and refuses one without its partner: the writer pairs them.
bool NeedsOperandBefore(std::string_view text);
bool NeedsOperandAfter(std::string_view text);
// The character that fills an argument that would be empty and stands for
// the operand that a relation lacks: INVISIBLE TIMES (U+2062), which shows
// nothing in Word and LibreOffice alike and which LibreOffice keeps.
constexpr const char* kInvisibleOperand = "\u2062";
