// The font state beside the per-level character format (which lives in the
// core, since every environment push copies it).
#pragma once

struct FontState {
  // The two emphasis switches, toggled by complement: the `em` declaration and
  // the `em` environment each keep their own.
  int Em_on = 0;
  int Em_env_on = 0;
};
