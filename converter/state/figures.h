// What figures keep through a run (target=modern): the floats open, their
// numbers, where \includegraphics looks for files, and the pictures already
// made, so that a figure used twice is read and rendered once.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "state/references.h"

// What a float holds: figures and tables are numbered apart.
enum class FloatKind { kFigure, kTable };

// One float from its \begin to its \end, innermost last.
struct OpenFloat {
  FloatKind kind = FloatKind::kFigure;
  // The number its caption takes: a sub-figure before the caption already
  // names it (LaTeX refers to the sub-figures of figure 3 as 3a, 3b).
  std::string upcoming;
  int subfigures = 0;            // sub-figures begun so far: (a), (b), ...
  bool across_columns = false;   // figure*: as wide as the text of both columns
};

// A picture made from a file: the pieces of the RTF picture that shows it,
// but the goal size (which every use gives anew), and its natural size.
struct MadePicture {
  bool ok = false;
  std::string blip;              // "\pngblip\picw..\pich..": the kind and the size in pixels
  std::string hex;               // the file's bytes as hexadecimal lines
  double width = 0;              // twips at the file's own size
  double height = 0;
  int turned = 0;                // the angle the rendering turned it by already
  std::string problem;           // why there is none
};

struct FigureState {
  std::vector<OpenFloat> floats;
  ChapterCounter figures;        // the figure captions of the chapter (the document, in an article)
  int subfigures_open = 0;       // subfigure environments open: their \caption is "(a) text"
  std::string subfigure_letter;  // the letter of the innermost one

  // \graphicspath: the folders tried before the document's own, in order.
  std::vector<std::string> graphics_path;
  // \DeclareGraphicsExtensions: the endings tried for a name without one;
  // empty for pdfLaTeX's own list.
  std::vector<std::string> extensions;
  bool extensions_declared = false;

  // Pictures by the path of their file, each read (and rendered) once.
  std::unordered_map<std::string, MadePicture> pictures;
  int rendered = 0;              // files rendered through Ghostscript: names their pictures
  std::unordered_set<std::string> named_missing;  // figure names already reported
};
