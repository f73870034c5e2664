// One conversion: the core's state and one state struct per topic.  A fresh
// object serves every run, so a run never sees what an earlier one left.
//
// Where a topic keeps its state: a struct in state/<topic>.h that includes
// only core headers and the standard library, never another state header;
// this file includes it and holds one member of it, named for the topic.  A
// new topic (formulas, tabular, tabbing, lists, titles, letters) adds those
// two lines here and nothing else.  Topic .cpp files include this file and
// the headers of the other topics whose functions they call; core includes
// none of it.
#pragma once
#include <ostream>

#include "core/state.h"
#include "state/bibliography.h"
#include "state/boxes.h"
#include "state/colours.h"
#include "state/config.h"
#include "state/contents.h"
#include "state/dropped.h"
#include "state/figures.h"
#include "state/external.h"
#include "state/font_state.h"
#include "state/language.h"
#include "state/letters.h"
#include "state/lists.h"
#include "state/macros.h"
#include "state/math.h"
#include "state/paragraphs.h"
#include "state/references.h"
#include "state/short_verb.h"
#include "state/titles.h"
#include "state/tabbing.h"
#include "state/tabular.h"
#include "state/theorems.h"
#include "writer.h"

struct Conversion : CoreState {
  // `tables` and `hooks` are the top level's wiring (QuilletTables() and
  // QuilletHooks() from commands.cpp).
  Conversion(std::ostream& out, std::ostream& err, const CommandIndex& tables, const TopicHooks& hooks)
      : CoreState(out, err, tables, hooks) {
    self = this;
  }

  // What the RTF of the target chosen at config.cfg writes (writer.h).
  const RtfWriter* writer = &ClassicWriter();
  // What formulas are written as, chosen at config.cfg too (writer.h).
  const FormulaWriter* formulas = &TextFormulaWriter();
  ConfigState config;     // config.cfg
  ConfigFiles cfgfiles;   // fonts.cfg, direct.cfg, ignore.cfg
  ParagraphState para;
  FontState font;
  TitleState titles;
  ListState lists;
  LetterState letters;
  TabularState tabular;
  TabbingState tabbing;
  // Before `math`, so that a formula document still open is closed before
  // the private folder that holds it is removed.
  ExternalState external;
  MathState math;
  LanguageState language;
  ReferenceState refs;
  TheoremState theorems;
  MacroState macros;      // the document's own macros and environments
  BoxState boxes;
  ColourState colours;
  ShortVerbState short_verbs;
  // target=modern: figures, the reference list and citations, the table of
  // contents and the lists of figures and tables, and what is still dropped.
  FigureState figures;
  BibliographyState bib;
  ContentsState contents;
  DroppedState dropped;
  // How many texts are being converted aside (document/rtf_aside.h) where
  // the scanner is now: what such a text meets acts on its own output only.
  int asides_open = 0;
};
