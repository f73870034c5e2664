#include "math/native_formulas.h"

#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/utf8.h"
#include "macros/definitions.h"
#include "macros/expansion.h"
#include "math/display_numbers.h"
#include "math/equations.h"
#include "math/formula_source.h"
#include "math/formulas.h"
#include "math/native/math_reader.h"
#include "math/native/rtf_display_writer.h"
#include "math/native/rtf_math_writer.h"

// What reading and writing native equations work in, kept from formula to
// formula: the arena of the tree and the writer's room.
struct NativeRoom {
  MathArena arena;
  RtfMathRoom writer;
};

namespace {

NativeRoom& RoomOf(Conversion& q) {
  if (!q.math.native_room) {
    q.math.native_room = {new NativeRoom, [](NativeRoom* room) { delete room; }};
  }
  return *q.math.native_room;
}

// The layout of a formula of rendering code `code`: what its environment
// makes of its rows.
MathLayout LayoutOf(int code) {
  switch (code) {
    case kRenderInline:
    case kRenderMath:
    case kRenderParen:
      return MathLayout::kInline;
    case kRenderAlign:
    case kRenderAlignStar:
    case kRenderFlalign:
    case kRenderFlalignStar:
      return MathLayout::kAligned;
    case kRenderGather:
    case kRenderGatherStar:
      return MathLayout::kGathered;
    case kRenderMultline:
    case kRenderMultlineStar:
      return MathLayout::kMultline;
    case kRenderEqnarray:
    case kRenderEqnarrayStar:
      return MathLayout::kEqnarray;
    default:
      return MathLayout::kDisplay;
  }
}

// Where the formula's source begins: at the read position, or one byte
// before it after a run of $, which the scanner reads one byte past (unless
// that read met the end of the input).
size_t SourceStart(const Conversion& q, int code) {
  const size_t at = q.fTex.position();
  if (!ReadsPastItsOpening(code) || at == 0) return at;
  return q.fTex.text()[at - 1] == '$' ? at : at - 1;
}

// The spaces of a formula that shows nothing else ($\qquad$, a spacer), as
// text: an equation of nothing but spaces would be an empty formula object.
std::string SpacesOf(const MathNode& node) {
  std::string text;
  if (node.kind == MathKind::kRun) text = node.text;
  for (const MathNode& child : node.children) text += SpacesOf(child);
  return text;
}

// The numbers beside the rows the math reader made: those of the rows read
// ahead at the opening, in order (a line of \intertext has none), or the
// one number of the display beside its middle or (multline) last row.
std::vector<std::string> NumbersOfRows(const Conversion& q, const MathFormula& formula) {
  std::vector<std::string> numbers(formula.rows.size());
  const std::vector<std::string>& known = q.math.display_numbers;
  if (known.empty()) return numbers;
  if (q.math.one_number) {
    numbers[RowOfOneNumber(formula)] = known[0];
    return numbers;
  }
  size_t k = 0;
  for (size_t i = 0; i < formula.rows.size() && k < known.size(); ++i) {
    if (!formula.rows[i].text_between) numbers[i] = known[k++];
  }
  return numbers;
}

// The source as text in italics: what stands for a formula that can be
// neither written as an equation nor rendered.
std::string SourceInItalics(const std::string& utf8, std::string_view raw, bool decoded) {
  std::string rtf = "{\\i ";
  if (decoded) {
    std::string flat = utf8;
    for (char& c : flat) c = c == '\n' || c == '\t' ? ' ' : c;
    AppendRtfText(flat, rtf);
  } else {
    for (unsigned char c : raw) {
      if (c == '\\' || c == '{' || c == '}') rtf += '\\';
      if (c >= 0x80) {
        rtf += StrFormat("\\'%02x", c);
      } else {
        rtf += c == '\n' || c == '\t' ? ' ' : static_cast<char>(c);
      }
    }
  }
  return rtf + "}";
}

// A formula the math reader could not read: its picture, or its source.
// `what` is what it did not understand, `line` its line.
std::string WrittenOtherwise(Conversion& q, int code, const std::string& what, int32_t line,
                             const std::string& utf8, std::string_view raw, bool decoded) {
  std::string written;
  std::string problem;
  const bool tried = CanRenderFormulas(q);
  const bool picture = tried && RenderPictureOf(q, code, std::string(raw), line, written, problem);
  // A command or environment is named as such; the other problems say what
  // they are.  Where the picture failed, its reason follows.
  const bool named = !what.empty() && what[0] == '\\' && what.find(' ') == std::string::npos;
  const std::string reason = tried && !picture && !problem.empty() ? " (" + problem + ")" : "";
  warning(q,
          StrFormat("%s: %s%s, written as %s%s", FormulaPlace(q.latexname, line).c_str(), what.c_str(),
                    named ? " not understood" : "", picture ? "a picture" : "its source text", reason.c_str()),
          "formula not written as an equation", what);
  return picture ? written : SourceInItalics(utf8, raw, decoded);
}

// The name of the control word whose backslash stands at `at`, empty for a
// control symbol.
std::string_view ControlWordAt(std::string_view text, size_t at, bool at_letter) {
  size_t end = at + 1;
  while (end < text.size() && (IsAsciiLetter(text[end]) || (at_letter && text[end] == '@'))) ++end;
  return text.substr(at + 1, end - at - 1);
}

// Whether the source calls a macro or environment of the document's own:
// the formula is then read as they expand, as the formula documents of -m
// and -M take it.
bool CallsDocumentMacros(Conversion& q, std::string_view raw) {
  if (!q.DocumentMacros) return false;
  const bool at_letter = q.fTex.at_letter();
  for (size_t at = raw.find('\\'); at != std::string_view::npos; at = raw.find('\\', at + 1)) {
    const std::string_view name = ControlWordAt(raw, at, at_letter);
    if (name.empty()) {
      ++at;  // the symbol of \\ or \{ is no backslash of its own
      continue;
    }
    at += name.size();
    if (name != "begin" && name != "end") {
      if (FindMacro(q, name) != nullptr) return true;
      continue;
    }
    if (at + 1 >= raw.size() || raw[at + 1] != '{') continue;
    const size_t close = raw.find('}', at + 2);
    if (close == std::string_view::npos) continue;
    if (FindMacroEnvironment(q, raw.substr(at + 2, close - at - 2)) != nullptr) return true;
  }
  return false;
}

// The math zones of written RTF, for the trace.
int CountZones(const std::string& rtf) {
  int zones = 0;
  for (size_t at = rtf.find("{\\mmath"); at != std::string::npos; at = rtf.find("{\\mmath", at + 1)) ++zones;
  return zones;
}

bool WriteNative(Conversion& q, int code) {
  const char* marker = EndMarkerOf(code);
  if (q.bInDocument != 1 || marker == nullptr) return false;
  // An opening that a macro of the document wrote ends its expansion: the
  // source lies in the input beneath.
  q.fTex.settle();
  const std::string& text = q.fTex.text();
  const size_t from = SourceStart(q, code);
  const int32_t line = q.linenumber;
  const FormulaSpan span = FindFormulaSource(text, from, marker);
  const size_t end = span.end;
  std::string_view raw = std::string_view(text).substr(from, end == std::string_view::npos ? 0 : end - from);
  if (end == std::string_view::npos || !span.self_contained) {
    Trace(q, "\nFormula at line %d left to the text form", static_cast<int>(line));
    return false;
  }
  // With the document's macros in it, the formula is read expanded: the copy
  // takes the input up to the end marker and leaves the marker to be read
  // next, as the formula documents' copy does.
  std::string expanded;
  bool eight_bit = span.eight_bit;
  const bool expands = CallsDocumentMacros(q, raw);
  if (expands) {
    if (ReadsPastItsOpening(code)) q.fTex.unget();
    expanded = CopyExpandedFormula(q, marker);
    raw = expanded;
    eight_bit = HasEightBitBytes(raw);
  }
  const MathLayout layout = LayoutOf(code);
  const bool display = layout != MathLayout::kInline;

  std::string utf8;
  std::string_view source;
  const bool decoded = SourceAsUtf8(q, raw, eight_bit, utf8, source);
  NativeRoom& room = RoomOf(q);
  room.arena.Reset();
  const MathReadResult result = decoded ? ReadMath(source, layout, &room.arena) : MathReadResult{};
  // The RTF goes into room that every formula uses again.
  std::string& rtf = q.math.rtf;
  rtf.clear();
  const bool spaces = result.ok && !display && !ShowsAnything(result.formula.rows[0].cells[0]);
  if (spaces) {
    AppendRtfText(SpacesOf(result.formula.rows[0].cells[0]), rtf);
  } else if (result.ok && !display) {
    WriteRtfMath(result.formula.rows[0].cells[0], false, rtf, room.writer);
  } else if (result.ok) {
    BeginDisplay(q);
    WriteRtfDisplay(result.formula, NumbersOfRows(q, result.formula), q.cls.textwidth, rtf, room.writer);
    q.math.numbers_written = q.math.display_numbers.size();
  } else {
    const std::string what = decoded ? result.problem : "a byte of the input's code page";
    const int32_t at = decoded ? LineInSource(source, result.problem_at, line) : line;
    rtf = WrittenOtherwise(q, code, what, at, std::string(source), raw, decoded);
    if (display) {
      BeginDisplay(q);
      WriteDisplayParagraphStart(q);
    }
  }
  q.fRtf.put(rtf);
  if (!result.ok && display) WriteNumbersLeft(q);
  if (q.Debug) Trace(q, "\nFormula at line %d written as %s", static_cast<int>(line),
                     spaces      ? "spaces"
                     : result.ok ? StrFormat("an equation of %d zones", CountZones(rtf)).c_str()
                     : rtf.compare(0, 4, "{\\i ") == 0 ? "its source text" : "a picture");
  // The scanner reads the end marker next (after a run of $ it gives back
  // the byte it reads past the opening, so the input stands one on).
  if (!expands) SkipInputTo(q, end + (ReadsPastItsOpening(code) ? 1 : 0));
  q.math.written_at_opening = true;
  q.ParDone = 0;
  return true;
}

bool WriteAsText(Conversion&, int) { return false; }
void NoMathFont(Conversion&, int) {}
void NoMathProperties(Conversion&) {}

void MathFontEntry(Conversion& q, int number) {
  q.math.math_font = number;
  q.fRtf.put(StrFormat("{\\f%d\\fnil Cambria Math;}", number));
}

// Word takes the math font of its equations from here; LibreOffice uses its
// own formula font.
void MathProperties(Conversion& q) {
  if (q.math.math_font >= 0) q.fRtf.put(StrFormat("\n{\\*\\mmathPr\\mmathFont%d}", q.math.math_font));
}

}  // namespace

const FormulaWriter kTextFormulas = {
    .write_formula = WriteAsText,
    .font_table_end = NoMathFont,
    .after_font_table = NoMathProperties,
};

const FormulaWriter kNativeFormulas = {
    .write_formula = WriteNative,
    .font_table_end = MathFontEntry,
    .after_font_table = MathProperties,
};
