// Opening and closing the converter's input and output, and the starting
// directory that external commands may change and the run restores.
#pragma once
#include <cstdio>
#include <istream>
#include <string>

#include "core/state.h"

// A null name (no input argument) reads standard input `in` whole.
int PrepareTex(CoreState& q, const std::string* filename, std::istream& in);
int PrepareRtf(CoreState& q, const std::string& filename);
int CloseTex(CoreState& q);
// Writes the closing "}\n", then the collected bytes to the file.  Returns 0
// when the file could not be written completely (after a warning), else 1.
int CloseRtf(CoreState& q);
// Writes what was collected so far to the file, as after a fatal error.
void FlushPartialRtf(CoreState& q);

// Creates the LaTeX document of one rendered formula for writing.  The file
// must be new: a file or a link that already has the name is never written
// through, and only the owner may read the document.
int OpenMathTeX(CoreState& q, const std::string& filename, FILE** f);
// Ends the document with a line feed and closes it (a failed close draws a
// warning); a document that is not open is left alone.
int CloseMath(CoreState& q, FILE** f);

void SaveInitialDir(CoreState& q);
void RestoreInitialDir(CoreState& q);
