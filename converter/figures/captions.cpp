#include "figures/captions.h"

#include "characters/document_language.h"
#include "conversion.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "document/contents.h"
#include "document/paragraphs.h"
#include "document/references.h"
#include "document/rtf_aside.h"
#include "document/titles.h"
#include "figures/floats.h"

namespace {

// The parts of a caption command after its name: *, [short], {text}.
struct CaptionText {
  bool numbered = true;
  bool has_short = false;
  std::string short_text;
  std::string text;
};

CaptionText ReadCaption(Conversion& q) {
  CaptionText c;
  if (ReadRequired(q) == '*') {
    c.numbered = false;
  } else {
    q.fTex.unget();
  }
  if (ReadRequired(q) == '[') {
    c.has_short = true;
  }
  q.fTex.unget();
  if (c.has_short) GetOptParam(q, c.short_text, 999);
  GetParam(q, c.text, 4095);
  return c;
}

// A figure's caption paragraph is left open, so that a \label after the
// caption puts its bookmark there rather than into a paragraph of its own
// (which LibreOffice would join to the heading after the figure); the
// float's end, or the next paragraph, ends it.  A table's caption keeps
// the group of its own that it always had.
void OpenCaptionParagraph(Conversion& q, bool open) {
  DoParCmd(q);
  q.fRtf.put(open ? "\\pard\\qc " : "{\\pard\\qc ");
}

void CloseCaptionParagraph(Conversion& q, bool open) {
  if (open) {
    q.ParDone = 0;
  } else {
    q.fRtf.put("\\par}");
    q.ParDone = 1;
  }
  q.IgnoreSpaces = 1;
}

// A numbered (or unnumbered) caption of `kind` as a centred paragraph.
void WriteCaption(Conversion& q, FloatKind kind, const CaptionText& c) {
  const bool figure = kind == FloatKind::kFigure;
  OpenCaptionParagraph(q, figure);
  size_t entry = 0;
  if (c.numbered) {
    ChapterCounter& counter = figure ? q.figures.figures : q.refs.tables;
    const std::string number = NextNumberInChapter(q, counter);
    SetLabelNumber(q, number, figure ? "figure" : "table");
    const std::string short_title = c.has_short ? ListedTitle(ConvertAside(q, c.short_text)) : std::string();
    entry = BeginListedCaption(q, figure ? kListOfFigures : kListOfTables, number, short_title);
    const DocumentNames& names = NamesOfDocumentLanguage(q);
    q.fRtf.put(std::string(figure ? names.figure : names.table) + " " + number + ": ");
    // A float of two captions: a sub-figure after the first names the next.
    if (OpenFloat* f = InnermostFloat(q)) f->upcoming = PeekNumberInChapter(q, counter);
  }
  const size_t begin = q.fRtf.tell();
  ConvertString(q, c.text);
  if (c.numbered) EndListedCaption(q, entry, begin);
  CloseCaptionParagraph(q, figure);
}

}  // namespace

void WriteSubcaption(Conversion& q, const std::string& letter, const std::string& text) {
  OpenCaptionParagraph(q, true);
  if (!letter.empty()) q.fRtf.put("(" + letter + ") ");
  ConvertString(q, text);
  CloseCaptionParagraph(q, true);
}

void CmdCaption(Conversion& q, int) {
  OpenFloat* f = InnermostFloat(q);
  if (f == nullptr) {
    CmdSection(q, kSubsection);
    return;
  }
  const CaptionText c = ReadCaption(q);
  if (q.figures.subfigures_open > 0 && f->kind == FloatKind::kFigure) {
    WriteSubcaption(q, q.figures.subfigure_letter, c.text);
    return;
  }
  WriteCaption(q, f->kind, c);
}

void CmdSubcaption(Conversion& q, int) {
  const CaptionText c = ReadCaption(q);
  WriteSubcaption(q, q.figures.subfigure_letter, c.text);
}

void CmdCaptionOf(Conversion& q, int) {
  std::string kind;
  GetParam(q, kind, 99);
  const CaptionText c = ReadCaption(q);
  WriteCaption(q, kind == "table" ? FloatKind::kTable : FloatKind::kFigure, c);
}
