// The rows of an amsmath display (align, gather, multline...), read ahead
// from its source: which rows get a number, the \tag that replaces a number,
// and the labels each row sets, so that the display is numbered as LaTeX
// numbers it and its labels name their own row, also when the source goes
// to LaTeX as a picture and the converter never reads its body.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct DisplayRow {
  bool numbered = true;             // no \nonumber or \notag in it
  std::string tag;                  // what its \tag shows (UTF-8), in place of a number
  bool tag_star = false;            // \tag*: shown without parentheses
  std::vector<std::string> labels;  // the names of its \label commands, in order
};

// The rows of `body` (the source up to the \end of the display): split at
// every \\ outside braces.  A comment (from % to the line end) counts for
// nothing.  Always one row at least.
std::vector<DisplayRow> ScanDisplayRows(std::string_view body);

// The source without its \label commands (and their arguments), for the
// picture: the converter sets the labels itself, and LaTeX refuses more than
// one in a display row that it does not number.
std::string WithoutLabels(std::string_view source);
