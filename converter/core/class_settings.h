// The settings that the document class line fixes for the whole run: class
// flags, base size, language mode, the heading styles of the prologue and the
// page geometry.  Many topics read them, so they sit here, below every topic.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

constexpr int kHeadingLevels = 20;  // heading arrays, indexed by sectioning level

struct ClassSettings {
  int article = 0;
  int report = 0;
  int book = 0;
  int twocolumn = 0;
  int titlepage = 0;
  int GermanMode = 0;       // German command table active; '"' goes to TranslateGerman (classic)
  int fontsize = 20;        // base size in half-points: 20, 22 or 24
  std::string PointSize = "10pt";
  std::string UsePackageText;            // the argument of the last \usepackage
  std::vector<std::string> UsePackages;  // every \usepackage line whole, in order
  int paperwidth = 12240;   // twips
  int paperheight = 15840;
  int textwidth = 12240;
  int textheight = 12240;
  bool paperwidth_written = false;  // \paperw stands in the RTF
  bool margins_written = false;     // \margl and \margr stand in the RTF

  // Heading styles by level (1 part, 2 chapter, 3 section, 4 subsection,
  // 5 subsubsection, 7 paragraph, 8 subparagraph), set when the prologue is
  // written.  section_style is the style-sheet number, 0 for a level the
  // class has no style for; sizes in half-points, spaces in twips.
  int section_style[kHeadingLevels] = {};
  int section_fontsize[kHeadingLevels] = {20};
  int section_sb[kHeadingLevels] = {240};
  int section_sa[kHeadingLevels] = {60};
  int title_fontsize = 20;
  int author_fontsize = 20;
  std::string TheFont;      // character format of one heading style, made by MakeTheFont

  // The RTF file begins with the prologue of the first class line: what was
  // written before it is dropped, and text met before it (its line here)
  // is reported once.
  int prologue_written = 0;
  int text_before_class_line = 0;
  size_t prologue_end = 0;  // where the RTF stands after the prologue
  // Spans of the RTF that commands of the preamble write for the document
  // itself (a letter's address): kept when the rest of the preamble's
  // output goes.
  std::vector<std::pair<size_t, size_t>> preamble_kept;

  // German levels that the class options asked for; they are opened right
  // after the prologue so that the RTF file begins with its header.
  int german_levels_pending = 0;
};
