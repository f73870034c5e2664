// Colours of target=modern (the color and xcolor packages): \textcolor,
// \color, \colorbox, \fcolorbox, and the colours a document defines with
// \definecolor and \colorlet.  A colour is given by name (the xcolor base
// colours, the dvipsnames colours, or a defined one), by a model and its
// values ([rgb]{1,0,0}, [RGB], [HTML], [gray], [cmyk], [cmy], [hsb]), or
// as xcolor's mixture of named colours (red!50!blue, red!30 with white,
// -red the complement).  Each colour used is an entry of the RTF colour
// table, which the prologue holds: its place is kept there, and the table is
// filled in when the RTF is written out.
#pragma once
#include <string>

#include "state/colours.h"

struct Conversion;

enum ColourCode {
  kTextColour = 1,  // \textcolor[model]{colour}{text}
  kColourSwitch,    // \color[model]{colour}: to the end of the group
  kColourBox,       // \colorbox[model]{colour}{text}
  kFrameColourBox,  // \fcolorbox[model]{frame}{background}{text}
  kDefineColour,    // \definecolor[type]{name}{model}{values}
  kColourLet,       // \colorlet[type]{name}[model]{colour}
  kPageColour,      // \pagecolor[model]{colour}: the page has no colour in RTF
};
void CmdColour(Conversion& q, int code);

// Where the prologue keeps the colour table (the writer's entry, writer.h):
// nothing in the classic RTF, which has no colours; in the modern one, a
// slot after the font table, filled with the colours the text used.
struct ColourWriter {
  void (*colour_table)(Conversion& q);
};
extern const ColourWriter kClassicColours;
extern const ColourWriter kModernColours;
