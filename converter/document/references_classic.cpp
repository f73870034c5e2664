// Labels and references of the classic RTF: an empty bookmark, and fields
// whose results the word processor computes; until it does, a field shows
// the command and the label it refers to.
#include <string>

#include "conversion.h"
#include "document/reference_writer.h"

namespace {

void PutBookmark(Conversion& q, const std::string&, const std::string& name) {
  q.fRtf.put_pieces("{\\*\\bkmkstart ", name.c_str(), "}{\\*\\bkmkend ", name.c_str(), "}");
}

void PutField(Conversion& q, int style, const std::string& text, const std::string& name, int line) {
  if (style == kRefPlain) {
    WarnUnpredictable(q, "ref", text, line);
    PutReferenceInstruction(q, name);
    q.fRtf.put_pieces("{\\fldrslt {\\f0\\lang1024  REF[", name.c_str(), "]}}}");
    return;
  }
  WarnUnpredictable(q, "pageref", text, line);
  PutPageReference(q, name, (" PAGEREF[" + name + "]").c_str());
}

// Each reference warned where it stood.
void NothingAtTheEnd(Conversion&) {}

}  // namespace

const ReferenceWriter kClassicReferences = {
    .label = PutBookmark,
    .reference = PutField,
    .end_of_run = NothingAtTheEnd,
};
