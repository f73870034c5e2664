// What the converter keeps of fonts.cfg, direct.cfg and ignore.cfg.
#pragma once
#include "direct.h"
#include "fonts.h"
#include "ignore_list.h"

struct ConfigFiles {
  FontList fonts;
  DirectCommands direct;
  IgnoreList ignore;
};
