// Opening and closing the converter's input and output, and the starting
// directory that external commands may change and the run restores.
#pragma once
#include <istream>
#include <optional>
#include <string>

#include "core/state.h"
#include "file_identity.h"

// A null name (no input argument) reads standard input `in` whole; `in_file`
// is the file that standard input reads, when it is one.  An input past the
// size limit ends the run; NUL bytes are dropped with a warning.
int PrepareTex(CoreState& q, const std::string* filename, std::istream& in,
               const std::optional<FileIdentity>& in_file = std::nullopt);
// Prepares the RTF file, which replaces `filename` only when it is written
// out.  A name of the input file (through links) ends the run before
// anything is written.
int PrepareRtf(CoreState& q, const std::string& filename);
// How the 8-bit bytes of an input file are read.
enum class TextEncoding {
  kAsOptions,  // as the -C options say (unmapped without one)
  kUtf8,
  kLatin1,
};

// Readies the text of an input file (the main input or an included one,
// named `name` in messages) for the scanner.  Under -k a carriage return on
// its own becomes a line end.  Returns how the text is read: UTF-8 under
// -C UTF-8, or without -C under -k or encoding=auto when it is valid UTF-8
// and holds 8-bit bytes; Latin-1 under encoding=auto when it holds 8-bit
// bytes and is no valid UTF-8.  A UTF-8 text loses the byte order mark it
// may begin with.
TextEncoding PrepareInputText(CoreState& q, std::string& text, const std::string& name);
// Makes the input being read one of that encoding.
void UseEncoding(CoreState& q, TextEncoding encoding);
int CloseTex(CoreState& q);
// Writes the closing "}\n", then the collected bytes to the file.  Returns 0
// when the file could not be written completely (after a warning), else 1.
int CloseRtf(CoreState& q);
// Writes what was collected so far to the file, as after a fatal error.
void FlushPartialRtf(CoreState& q);
// Drops the RTF file unwritten: the file of that name stays as it was.
void DiscardRtf(CoreState& q);

void SaveInitialDir(CoreState& q);
void RestoreInitialDir(CoreState& q);
