// \include and \input: a source file converted in place of the command, with
// its own name and line numbers, in a group of its own.  A name that asks for
// the German style switches German mode on instead.
#pragma once
#include <string>

struct Conversion;

void CmdInclude(Conversion& q, int code);

// Converts the whole of `text`, a file's contents named `shown` in messages,
// in place of the input, as \input converts the file (a .bbl of the
// reference list).
void ConvertFileText(Conversion& q, std::string text, const std::string& shown);
