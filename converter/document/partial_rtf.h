// What the RTF kept after a fatal error ends with, and that of a document
// whose \end{document} came inside an open group (under -k).  The
// conversion stops there with its groups open; the classic RTF keeps those
// bytes as they are, while target=modern closes every open group, so that
// a word processor opens the pages that did convert (it refuses an RTF
// whose groups are left open).
#pragma once

struct Conversion;

struct PartialRtfWriter {
  // Called once, after the fatal message, before the partial RTF is written.
  void (*end_partial_rtf)(Conversion& q);
  // Called at the end of a document that ended inside an open group, once
  // the late texts (pictures of a batch, lists) are there to be filled in.
  void (*end_in_open_group)(Conversion& q);
};

extern const PartialRtfWriter kClassicPartialRtf;
extern const PartialRtfWriter kModernPartialRtf;
