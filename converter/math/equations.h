// Formulas, pictures and music typeset by LaTeX and embedded as pictures.
//
// A formula's source goes into a small LaTeX document of its own; the
// LaTeXing command (config.cfg key latextmp) typesets it, the PBMing command
// (dvi2pbm) turns the page into a one-bit PBM bitmap, and the bitmap becomes
// an RTF picture.  In-line material is lowered by the depth that the document
// itself writes out.  A formula that comes again is not rendered again
// (formula_store.h), and under -j the formulas wait for one batch at the end
// (formula_batch.h), which shares the steps below.
#pragma once
#include <cstdint>
#include <string>

#include "core/output.h"
#include "external/command_runner.h"
#include "state/math.h"

struct Conversion;

// Rendering codes: which frame the document puts around the source.
enum RenderCode {
  kRenderInline = 2,        // $...$
  kRenderDollarDisplay = 7, // $$...$$
  kRenderDisplayMath = 8,   // the displaymath environment
  kRenderMath = 9,          // the math environment
  kRenderBrackets = 10,     // \[...\]
  kRenderPicture = 11,      // the picture environment
  kRenderMusic = 12,        // the music environment
  // The amsmath displays of target=modern (also their environments' codes).
  kRenderAlign = 13,
  kRenderAlignStar = 14,
  kRenderGather = 15,
  kRenderGatherStar = 16,
  kRenderMultline = 17,
  kRenderMultlineStar = 18,
  kRenderFlalign = 19,
  kRenderFlalignStar = 20,
  kRenderEquationStar = 21,
  kRenderEquation = 22,      // the equation environment, displayed under target=modern
  kRenderParen = 23,         // \(...\): rendered only where a native equation cannot be written
  kRenderEqnarray = 24,      // eqnarray and eqnarray*, displays of target=modern
  kRenderEqnarrayStar = 25,
};

// Where the source of a formula of `code` ends: its end marker ("$",
// "\\end{align}"); null for a code that has none.
const char* EndMarkerOf(int code);
// Whether the scanner has read one byte past the formula's opening (a run
// of $ is read one byte on).
bool ReadsPastItsOpening(int code);

// Under -k, whether the end marker of a formula of `code` that opens here
// comes later in the input, as the copy of its source would find it (true
// without -k, and where an expansion being read or a macro of the
// document's own may still give it).  A formula whose end never comes would
// take the rest of the document with it: it is not opened, and its opening
// is read as text.  A failed search is kept, so that many such openings
// search the input once.
bool EndOfFormulaComes(Conversion& q, int code);

// Whether formulas can be rendered at all: config.cfg names both commands,
// and may be trusted to run them (this one asks without ending the run).
bool CanRenderFormulas(Conversion& q);
// Renders the formula of `code` and `source` (its source as written, from
// input line `line`) on its own and gives its picture, the group closed:
// what stands for a formula that cannot be written as a native equation.
// Nothing ends the run here: a step that fails gives false, with its reason
// in `problem`.  A formula met before gives the same picture without a run.
bool RenderPictureOf(Conversion& q, int code, const std::string& source, int32_t line, std::string& picture,
                     std::string& problem);

// At a formula's opening: copies its source, writes its document when it is
// to be rendered on its own, and leaves the input at its end marker.
void BeginLatexEquation(Conversion& q, int code);
// At the closing: renders the formula and writes its picture, writes the
// picture of the formula it repeats, or leaves a slot for the batch.  A
// closing of another kind than the open formula's (or with none open)
// renders nothing: the open document's files are removed and the level check
// of the closing stops the run.
void EndLatexEquation(Conversion& q, int code);

// The picture and music environments.
void CmdFigure(Conversion& q, int code);

// The pieces of a formula document.  The head of a frame that needs amsmath
// loads it after the document's own packages (a second load of a package
// LaTeX ignores).
void WriteEquationHead(Conversion& q, OutputBuffer& doc, int code = 0);
// The allocations of the in-line frames and the opening of the depth file
// <stem>.dat.
void WriteDepthPreamble(OutputBuffer& doc, const std::string& stem);
// The size command on a line of its own, then the frame's opening.
void WriteFrameOpening(OutputBuffer& doc, int code, const std::string& size);
// The frame's closing, right after the source; false for a code that has no frame.
bool WriteFrameClosing(OutputBuffer& doc, int code);
// Whether the frame sets the material in a box whose depth is written out.
bool MeasuresDepth(int code);

// The names of the files of the document <dir>/<stem>.tmp.
EquationNames NamesFor(const std::string& dir, const std::string& stem);
// Runs `command` with the quoted `name` appended in the run's private folder,
// stopped after `time_limit` seconds, and tells how it ended; `line` is the
// command line as run.  TeX reads and writes no file by an absolute name or
// above that folder (openin_any=p, openout_any=p).
CommandOutcome RunFormulaCommand(Conversion& q, const std::string& command, const std::string& name,
                                 int time_limit, std::string& line);
// The same in two steps, so that several can run at once: started, and once
// AwaitAnyCommand has seen it end, finished.
RunningCommand StartFormulaCommand(Conversion& q, const std::string& command, const std::string& name,
                                   int time_limit, std::string& line);
CommandOutcome FinishFormulaCommand(Conversion& q, RunningCommand& command);
// Runs the LaTeXing command on the open formula's document, the formula
// closed at `formula_line`; a failure ends the run.
void RunLaTeXing(Conversion& q, int32_t formula_line);
// The open formula's depth in half-points, from its depth file; `line` is
// the formula's input line, for the trace.
int ReadDepth(Conversion& q, int32_t line);
// A depth as TeX writes it (in points with the unit, as 1.94444pt) in
// half-points, lowering the picture; 0 for none or for what is no number.
int DepthInHalfPoints(Conversion& q, const std::string& text, int32_t line);
// Runs the PBMing command on the open formula's stem; a failure ends the run.
void RunPBMing(Conversion& q, int32_t formula_line);
// Removes the files of a document: itself, LaTeX's companions and every
// by-product a pair of commands may leave under its stem.
void RemoveEquationFiles(const EquationNames& names);

// Renders a stored formula on its own, as when it first came, and keeps its
// picture; a failure ends the run.
void RenderOneFormula(Conversion& q, RenderedFormula& formula);

// Where a formula stands, as messages name it: "formula at line 3 of paper.tex".
std::string FormulaPlace(const std::string& file, int32_t line);

// Removes filename followed by suffix; a missing file is no error.
void DeleteFile(const std::string& filename, const char* suffix);
