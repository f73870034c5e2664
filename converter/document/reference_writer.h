// How each target writes labels and references (the writer's entry,
// writer.h), and the pieces both targets share.
//
// The classic RTF writes an empty bookmark for a \label and, for \ref and
// \pageref, a field whose result the word processor computes, with a
// warning that it cannot be predicted (references_classic.cpp).  The modern
// one keeps the number that each \label names, writes it into the bookmark
// as hidden text, and fills every \ref's result in when the RTF is written
// out, also for a label further on (references_modern.cpp).
#pragma once
#include <string>

struct Conversion;

struct ReferenceWriter {
  // The bookmark of \label{text}; `name` is the label as RTF text.
  void (*label)(Conversion& q, const std::string& text, const std::string& name);
  // The field of a reference in `style` (ReferenceStyle) to `text` at `line`.
  void (*reference)(Conversion& q, int style, const std::string& text, const std::string& name,
                    int line);
  // At the end of the run, after the whole document is read.
  void (*end_of_run)(Conversion& q);
};
extern const ReferenceWriter kClassicReferences;
extern const ReferenceWriter kModernReferences;

// A label as it may stand in RTF text: backslashes and braces escaped, so
// that no label can open, close or start anything in the output.
std::string RtfName(const std::string& name);
// The warning that the `command`'s ("ref", "pageref") result for `label` is
// the word processor's to compute.
void WarnUnpredictable(Conversion& q, const char* command, const std::string& label, int line);
// The field instruction of a \ref to the bookmark `name`, before its result.
void PutReferenceInstruction(Conversion& q, const std::string& name);
// The whole field of a \pageref to the bookmark `name`, showing `result`
// until the word processor updates it.
void PutPageReference(Conversion& q, const std::string& name, const char* result);
