// Formulas, pictures and music typeset by LaTeX and embedded as pictures.
//
// A formula's source goes into a small LaTeX document of its own; the
// LaTeXing command (config.cfg key latextmp) typesets it, the PBMing command
// (dvi2pbm) turns the page into a one-bit PBM bitmap, and the bitmap becomes
// an RTF picture.  In-line material is lowered by the depth that the document
// itself writes out.  Every step is a function of its own, so that a batch of
// formulas can share them.
#pragma once
#include <string>

#include "core/output.h"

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
};

// At a formula's opening: writes its document up to and including its source
// and leaves the input at its end marker.
void BeginLatexEquation(Conversion& q, int code);
// At the closing: finishes the document, runs both commands and writes the
// picture.  A closing of another kind than the open document's (or with no
// document open) renders nothing: the open document's files are removed and
// the level check of the closing stops the run.
void EndLatexEquation(Conversion& q, int code);

// The picture and music environments.
void CmdFigure(Conversion& q, int code);

// The pieces of one rendering.
void WriteEquationHead(Conversion& q, OutputBuffer& doc);
void WriteFrameOpening(Conversion& q, OutputBuffer& doc, int code);
// False for a code that has no frame.
bool WriteFrameClosing(OutputBuffer& doc, int code);
// Runs the LaTeXing command on the open formula's document; a failure ends the run.
void RunLaTeXing(Conversion& q);
// The open formula's depth in half-points, from its depth file.
int ReadDepth(Conversion& q);
// Runs the PBMing command on the open formula's stem; a failure ends the run.
void RunPBMing(Conversion& q);
// Removes the open formula's temporary files.
void RemoveEquationFiles(Conversion& q);

// Removes filename followed by suffix; a missing file is no error.
void DeleteFile(const std::string& filename, const char* suffix);
