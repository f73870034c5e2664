#include "figures/floats.h"

#include "conversion.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/paragraphs.h"
#include "document/references.h"
#include "figures/captions.h"

namespace {

void PushFloat(Conversion& q, FloatKind kind, bool across) {
  OpenFloat f;
  f.kind = kind;
  f.across_columns = across;
  f.upcoming = PeekNumberInChapter(q, kind == FloatKind::kFigure ? q.figures.figures : q.refs.tables);
  q.figures.floats.push_back(f);
}

void OpenFloatFrame(Conversion& q, FloatKind kind, bool across) {
  PushFloat(q, kind, across);
  OpenLabelScope(q);
}

void CloseFloatFrame(Conversion& q) {
  if (q.figures.floats.empty()) return;
  q.figures.floats.pop_back();
  CloseLabelScope(q);
}

// A centred block of paragraphs in a level of `code`, kept with what
// follows it (a picture with its caption).
void OpenCentredLevel(Conversion& q, int code) {
  DoParCmd(q);
  PushEnvironment(q, code);
  q.alignment[q.iEnvCount] = 'c';
  q.parindent[q.iEnvCount] = 0;
  q.fRtf.put("\\pard\\qc\\keepn ");
  q.IgnoreSpaces = 1;
}

void CloseCentredLevel(Conversion& q, int code) {
  DoParCmd(q);
  PopEnvironment(q, code);
  // The paragraph after the block restates the alignment around it.
  q.para.bPard = 1;
  q.IgnoreSpaces = 1;
}

// wrapfigure's arguments: [number of lines]{placement}[overhang]{width}.
void SkipWrapArguments(Conversion& q) {
  std::string argument;
  GetOptParam(q, argument, 99);
  GetParam(q, argument, 99);
  GetOptParam(q, argument, 99);
  GetParam(q, argument, 99);
}

}  // namespace

void SkipFloatPlacement(Conversion& q) {
  constexpr size_t kLongest = 8;
  const std::string& text = q.fTex.text();
  const size_t start = q.fTex.position();
  if (start >= text.size() || text[start] != '[') return;
  const size_t close = text.find(']', start + 1);
  if (close == std::string::npos || close - start > kLongest) return;
  if (text.find_first_not_of("htbpH!", start + 1) != close) return;
  for (size_t i = start; i <= close; ++i) q.fTex.get();
}

OpenFloat* InnermostFloat(Conversion& q) { return q.figures.floats.empty() ? nullptr : &q.figures.floats.back(); }

// The table float keeps its own label scope (tabular_modern.cpp).
void OpenFloatOfTables(Conversion& q) { PushFloat(q, FloatKind::kTable, false); }

void CloseFloatOfTables(Conversion& q) {
  if (!q.figures.floats.empty() && q.figures.floats.back().kind == FloatKind::kTable) q.figures.floats.pop_back();
}

void CmdFigureFloat(Conversion& q, int code) {
  const int which = code & ~kBeginFlag;
  if (code & kBeginFlag) {
    if (which == kWrapFigure) {
      SkipWrapArguments(q);
    } else {
      SkipFloatPlacement(q);
    }
    OpenCentredLevel(q, kLevelFloat);
    OpenFloatFrame(q, FloatKind::kFigure, which == kFigureFloatStar);
    return;
  }
  CloseFloatFrame(q);
  CloseCentredLevel(q, kLevelFloat);
}

std::string NextSubfigure(Conversion&, OpenFloat& f) {
  const int n = f.subfigures++;
  std::string letter(1, static_cast<char>('a' + n % 26));
  if (n >= 26) letter.insert(letter.begin(), static_cast<char>('a' + n / 26 - 1));
  return letter;
}

void CmdSubfigureEnvironment(Conversion& q, int code) {
  if (code & kBeginFlag) {
    std::string argument;
    GetOptParam(q, argument, 99);
    GetParam(q, argument, 99);  // the width: the block takes the text's
    OpenCentredLevel(q, kLevelSubfloat);
    OpenFloat* f = InnermostFloat(q);
    OpenLabelScope(q);
    if (f != nullptr && f->kind == FloatKind::kFigure) {
      const std::string letter = NextSubfigure(q, *f);
      q.figures.subfigure_letter = letter;
      SetLabelNumber(q, f->upcoming + letter, "figure");
    }
    ++q.figures.subfigures_open;
    return;
  }
  if (q.figures.subfigures_open > 0) --q.figures.subfigures_open;
  q.figures.subfigure_letter.clear();
  CloseLabelScope(q);
  CloseCentredLevel(q, kLevelSubfloat);
}

void CmdSubfloat(Conversion& q, int code) {
  std::string caption;
  std::string body;
  bool captioned = false;
  if (code == kSubcaptionBox) {
    GetParam(q, caption, 4095);
    captioned = true;
    std::string argument;
    GetOptParam(q, argument, 99);
    GetOptParam(q, argument, 99);
  } else {
    // subfig's list entry and caption: \subfloat[list][caption]{body}.
    if (ReadRequired(q) == '[') {
      q.fTex.unget();
      GetOptParam(q, caption, 4095);
      captioned = true;
      if (ReadRequired(q) == '[') {
        q.fTex.unget();
        GetOptParam(q, caption, 4095);
      } else {
        q.fTex.unget();
      }
    } else {
      q.fTex.unget();
    }
  }
  GetParam(q, body, 65535);
  OpenFloat* f = InnermostFloat(q);
  std::string letter;
  OpenLabelScope(q);
  if (f != nullptr && f->kind == FloatKind::kFigure) {
    letter = NextSubfigure(q, *f);
    SetLabelNumber(q, f->upcoming + letter, "figure");
  }
  // Each sub-figure starts a paragraph: the caption of the one before is
  // left open for its \label.
  DoParCmd(q);
  ConvertString(q, body);
  if (captioned) WriteSubcaption(q, letter, caption);
  CloseLabelScope(q);
}

namespace {

bool InTableCell(const Conversion& q) {
  for (int i = q.iEnvCount; i > 0; --i) {
    if (q.environ_type[i] == kLevelTabular) return true;
  }
  return false;
}

}  // namespace

void CmdAlignment(Conversion& q, int code) {
  if (code != 'c' && code != 'l' && code != 'r') return;
  const int L = q.iEnvCount;
  if (code == 'c') q.parindent[L] = 0;
  // A cell's paragraph starts from the table's format, so one in a cell
  // always says its alignment.
  const bool in_cell = InTableCell(q);
  if (q.alignment[L] == code && !in_cell) return;
  q.alignment[L] = static_cast<char>(code);
  // A paragraph begun already (its end written, no text since) takes it now.
  if (q.ParDone == 1 || in_cell) q.fRtf.put_pieces("\\q", static_cast<char>(code), " ");
  q.para.bPard = 1;
  if (in_cell) q.IgnoreSpaces = 1;
}
