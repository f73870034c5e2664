// \include and \input: a source file converted in place of the command, with
// its own name and line numbers, in a group of its own.  A name that asks for
// the German style switches German mode on instead.
#pragma once

struct Conversion;

void CmdInclude(Conversion& q, int code);
