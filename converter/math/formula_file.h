// The file of a formula's LaTeX document: created new for writing, and
// closed with the line end that ends the document.
#pragma once
#include <cstdio>
#include <string>

#include "core/state.h"

// Creates the LaTeX document of one rendered formula for writing.  The file
// must be new: a file or a link that already has the name is never written
// through, and only the owner may read the document.
int OpenMathTeX(CoreState& q, const std::string& filename, FILE** f);
// The same without ending the run: false (and *f null) when the file cannot
// be created.
bool CreateMathTeX(const std::string& filename, FILE** f);
// Ends the document with a line feed and closes it (a failed close draws a
// warning); a document that is not open is left alone.
int CloseMath(CoreState& q, FILE** f);
