// Input that is not converted command by command: text copied verbatim
// (\verb, the verbatim environment and, under -k, its kin of the common
// packages).
#pragma once
#include <string>

#include "core/output.h"
#include "core/state.h"

struct Conversion;

// Copies input to `f` until `endstring` has been read; the end text is
// consumed and not copied.  With `outrtf` the copy is made RTF-safe
// (backslashes and braces escaped, line feeds written as \par).
void OutVerbatim(CoreState& q, OutputBuffer& f, const std::string& endstring, int outrtf);

// Copies the input to `f`, as verbatim text, up to `delimiter`, which is
// read; as in LaTeX a text not closed on its line ends at the line end (which
// the scanner then reads) or at the end of the input, with a warning.
struct VerbatimOnItsLine {
  const char* name;          // what the warning names
  const char* warning_kind;  // and the kind it is counted as under -k
  const char* subject;
  bool visible_spaces;       // each blank the open box of LaTeX's starred forms
};
void OutVerbOnItsLine(Conversion& q, OutputBuffer& f, int delimiter, const VerbatimOnItsLine& what);

// Copies the rest of the input to `f` as the verbatim environment copies its
// body: RTF-safe, each line ended by \par.
void OutVerbatimToEndOfInput(CoreState& q, OutputBuffer& f);

void CmdVerb(Conversion& q, int code);
void CmdVerbatim(Conversion& q, int code);

// Under -k: the verbatim environments of common packages, their text copied
// as the verbatim environment copies it, and the environments whose body is
// no document text (comment, filecontents), skipped.  The parameter says
// which.
enum VerbatimLikeCode {
  kVerbatimStar = 1,
  kLstlisting,
  kFancyVerbatim,      // Verbatim
  kFancyVerbatimStar,  // Verbatim*
  kBoxedVerbatim,      // BVerbatim
  kListVerbatim,       // LVerbatim
  kMinted,
  kCommentEnvironment,
  kFileContents,
  kFileContentsStar,
};
void CmdVerbatimLike(Conversion& q, int code);
