// Heading numbers of the modern RTF: the number is text in front of the
// heading, and each heading style has its outline level instead of a
// paragraph-numbering group, so that outline and navigator work everywhere.
#include <cstring>
#include <string>

#include "characters/document_language.h"
#include "conversion.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/class.h"
#include "document/heading_writer.h"
#include "document/contents.h"
#include "document/titles.h"

namespace {

// The group that the opening of a heading style ends with, for the
// numbering piece that the modern style leaves out.
constexpr const char* kNumberingGroup = "{\\*\\pn ";

void PutNumberedHeading(Conversion& q, int level, const std::string& number) {
  switch (level) {
    case kPart: q.fRtf.put("\n\r" + PartOpening(q) + " " + number + "\\tab "); return;
    case kChapter:
      // The number in front of the point that the classic heading writes.
      q.fRtf.put("\n\r\\par\\pard\\plain\\qc " + HeadingParagraph(q, kChapter, "\\qc") + " " + number +
                 ". \\qc ");
      return;
    default: q.fRtf.put("\n\r" + HeadingParagraph(q, level, "") + " " + number + "\\tab "); return;
  }
}

void PutHeadingStyle(Conversion& q, int level, int style, const std::string& opening, const char*) {
  q.fRtf.put(opening.substr(0, opening.size() - std::strlen(kNumberingGroup)));
  q.fRtf.put(StrFormat("\\outlinelevel%d", style - 1));
  q.fRtf.put(StrFormat("\\b\\f0\\fs%d\\lang", HeadingStyleSize(q, level)));
  q.writer->language->put_code(q);
  q.fRtf.put(StrFormat(" \\sbasedon0\\snext0 heading %d;}", style));
}

// The abstract stays where \maketitle left it, under a centred heading in
// the document's language (on a page of its own with the titlepage option,
// or in a report, as LaTeX sets it there).
void PutAbstractOpening(Conversion& q) {
  q.fRtf.put("\n\r\\par\n\\par\\pard ");
  if (q.cls.titlepage == 1 || q.cls.report == 1) q.fRtf.put("\\page ");
  q.fRtf.put(StrFormat("\\qc\\keepn{\\b\\fs%d ", q.cls.fontsize));
  ConvertString(q, NamesOfDocumentLanguage(q).abstract);
  q.fRtf.put("}\\par\\pard\\qj ");
}

std::string ChapterAlone(const std::string&, const std::string& own) { return own; }
bool PartKeepsChapters() { return false; }

}  // namespace

const HeadingWriter kModernHeadings = {
    .numbered = PutNumberedHeading,
    .style = PutHeadingStyle,
    .listed = NoteListedHeading,
    .title_begin = BeginListedTitle,
    .title_end = EndListedTitle,
    .abstract_opening = PutAbstractOpening,
    .book_chapter_number = ChapterAlone,
    .part_restarts_chapters = PartKeepsChapters,
};
