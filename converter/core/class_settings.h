// The settings that the document class line fixes for the whole run: class
// flags, base size, language mode.  Many topics read them, so they sit here,
// below every topic.
#pragma once
#include <string>

struct ClassSettings {
  int article = 0;
  int report = 0;
  int book = 0;
  int twocolumn = 0;
  int titlepage = 0;
  int GermanMode = 0;       // German command table active; '"' goes to TranslateGerman
  int fontsize = 20;        // base size in half-points: 20, 22 or 24
  std::string PointSize = "10pt";
  std::string UsePackageText;
  int paperwidth = 12240;   // twips
  int paperheight = 15840;
  int textwidth = 12240;
  int textheight = 12240;
};
