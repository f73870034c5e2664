// One conversion: the core's state and one state struct per topic.  A fresh
// object serves every run, so a run never sees what an earlier one left.
#pragma once
#include <ostream>

#include "config/config_files.h"
#include "config/search.h"
#include "core/state.h"
#include "document/paragraphs.h"
#include "characters/font_state.h"

struct Conversion : CoreState {
  Conversion(std::ostream& out, std::ostream& err);

  ConfigState config;
  ConfigFiles cfgfiles;
  ParagraphState para;
  FontState font;
};
