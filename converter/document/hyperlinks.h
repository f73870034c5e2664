// Links of target=modern: \url, \nolinkurl and \href (hyperref and the url
// package).  A link is an RTF HYPERLINK field whose result is what LaTeX
// shows: the address verbatim in the typewriter font for \url, the converted
// text for \href.
#pragma once

struct Conversion;

enum LinkCode {
  kLinkUrl = 1,      // \url{address}: a link showing its address
  kLinkNoLink = 2,   // \nolinkurl{address}: the address as \url shows it, no link
  kLinkHref = 3,     // \href{address}{text}: a link showing the text
};

void CmdLink(Conversion& q, int code);
