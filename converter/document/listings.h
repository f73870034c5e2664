// File listings of target=modern: \verbatiminput (the verbatim package),
// \lstinputlisting (listings) and \VerbatimInput (fancyvrb) set a file's
// text as verbatim text, as the verbatim environment sets its body, in a
// block of paragraphs of its own.  The file is read as an included file is
// (a regular file, within the input size limit together with the files
// being read, never the RTF file); one that cannot be read is reported by
// name and skipped.  The options firstline and lastline choose its lines.
#pragma once

struct Conversion;

enum ListingCode {
  kVerbatimInput = 1,   // \verbatiminput{file}, \verbatiminput*{file}
  kLstInputListing,     // \lstinputlisting[options]{file}
  kFancyVerbatimInput,  // \VerbatimInput[options]{file}
};
void CmdFileListing(Conversion& q, int code);
