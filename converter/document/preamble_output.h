// Under target=modern the RTF holds nothing that the preamble's commands
// write after the prologue: the paragraph ends of its empty lines, quotes
// and dashes, the characters of direct.cfg's commands, groups left by
// definitions the converter does not read.  What sets up the document stays
// (the page's margins, a group that stays open into the document).
#pragma once
#include <string>
#include <string_view>

struct Conversion;

// The handler of \begin{document} and \end{document} under target=modern
// (its row of "document"): the preamble's output is cleaned up once, at the
// first \begin{document}, then the environment opens or closes as always.
void CmdDocument(Conversion& q, int code);

// What is kept of the RTF that the preamble wrote, and how many pieces of
// text were dropped from it (a run of characters counts once).
struct PreambleOutput {
  std::string kept;
  int dropped_pieces = 0;
  std::string first_piece;  // the RTF of the first piece dropped, for the warning
};
PreambleOutput FilterPreambleOutput(std::string_view rtf);
