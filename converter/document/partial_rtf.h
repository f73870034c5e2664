// What the RTF kept after a fatal error ends with.  The conversion stops
// wherever the error came, with its groups open; the classic RTF keeps those
// bytes as they are, while target=modern closes every open group, so that
// a word processor opens the pages that did convert.
#pragma once

struct Conversion;

struct PartialRtfWriter {
  // Called once, after the fatal message, before the partial RTF is written.
  void (*end_partial_rtf)(Conversion& q);
};

extern const PartialRtfWriter kClassicPartialRtf;
extern const PartialRtfWriter kModernPartialRtf;
