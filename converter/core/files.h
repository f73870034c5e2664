// Opening and closing the converter's input and output, and the starting
// directory that external commands may change and the run restores.
#pragma once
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

void SaveInitialDir(CoreState& q);
void RestoreInitialDir(CoreState& q);
