// \includegraphics and its elder forms (\epsfig, \psfig, \epsfbox,
// \epsffile), \graphicspath and \DeclareGraphicsExtensions (target=modern).
//
// A PNG or JPEG file is embedded as it is (\pngblip, \jpegblip, its pixel
// size read from its header); a PDF or PostScript file is rendered to PNG by
// Ghostscript (figure_rendering.h).  The size is the file's own, or what
// width, height, scale and keepaspectratio make of it, never wider than the
// text; angle turns a rendered figure by a quarter or half turn.  A file
// that is missing, lies outside the document's folder (graphics_files.h) or
// cannot be shown leaves the visible placeholder "[figure: name]" and one
// warning naming it.
#pragma once

struct Conversion;

enum GraphicsCode {
  kIncludeGraphics = 1,  // \includegraphics*[options]{file}, and [llx,lly][urx,ury] of graphics
  kEpsfig = 2,           // \epsfig{file=...,width=...}, \psfig{figure=...}
  kEpsfbox = 3,          // \epsfbox[bounding box]{file}, \epsffile
};
void CmdIncludeGraphics(Conversion& q, int code);
// \graphicspath{{figs/}{images/}}
void CmdGraphicsPath(Conversion& q, int code);
// \DeclareGraphicsExtensions{.png,.pdf}
void CmdGraphicsExtensions(Conversion& q, int code);
