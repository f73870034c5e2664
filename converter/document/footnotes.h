// Footnotes with automatic reference marks: a star in the title block, else
// the mark that the word processor numbers.
#pragma once

struct Conversion;

void CmdFootNote(Conversion& q, int code);
