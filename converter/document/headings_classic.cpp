// Heading numbers of the classic RTF: the word processor numbers the
// headings through paragraph numbering, in the style sheet and before each
// heading, and {\pntext} holds the number for a reader that does not.
#include <string>

#include "conversion.h"
#include "core/text.h"
#include "document/class.h"
#include "document/heading_writer.h"
#include "document/titles.h"

namespace {

// The paragraph-numbering group that ends a numbered heading's properties.
std::string NumberingGroup(const Conversion& q, int level) {
  return StrFormat("{\\*\\pn \\pnlvl%d\\pnprev1}", q.cls.section_style[level]);
}

void PutNumberedHeading(Conversion& q, int level, const std::string& number) {
  const std::string& font = q.cls.TheFont;
  switch (level) {
    case kPart:
      q.fRtf.put("\n\r{\\pntext\\pard\\plain\\qc " + font + number + "\\tab}" + PartOpening(q) + " ");
      return;
    case kChapter:
      q.fRtf.put("\n\r\\par\\pard\\plain\\qc {\\pntext\\pard\\plain\\qc " + font + number + ".\\tab}" +
                 HeadingParagraph(q, kChapter, "\\qc") + NumberingGroup(q, kChapter) + ". \\qc ");
      return;
    default:
      q.fRtf.put("\n\r{\\pntext\\pard\\plain" + font + number + "\\tab}" + HeadingParagraph(q, level, "") +
                 NumberingGroup(q, level));
      return;
  }
}

void PutHeadingStyle(Conversion& q, int level, int style, const std::string& opening,
                     const char* numbering) {
  q.fRtf.put(opening);
  q.fRtf.put(StrFormat(numbering, style));
  MakeTheFont(q, level);
  q.fRtf.put(StrFormat("%s\\sbasedon0\\snext0 heading %d;}", q.cls.TheFont.c_str(), style));
}

void NotListed(Conversion&, int, bool, const std::string&, const std::string&) {}
void NoMark(Conversion&) {}

// An article with the titlepage option keeps the abstract on its page, after
// a bold "Abstract"; everywhere else it starts a page after "Abstract:".
void PutAbstractOpening(Conversion& q) {
  if (q.cls.article == 1 && q.cls.titlepage == 1) {
    q.fRtf.put("\n\r\\par\n\\par\\pard ");
    q.fRtf.put("\\pard\\qj ");
    q.fRtf.put(StrFormat("{\\b\\fs%d Abstract}", q.cls.fontsize));
  } else {
    q.fRtf.put("\n\r\\par\n\\par\\pard \\page ");
    q.fRtf.put("\\pard\\qj ");
    q.fRtf.put(StrFormat("{\\b\\fs%d Abstract:}\\par ", q.cls.fontsize));
  }
}

std::string PartAndChapter(const std::string& part, const std::string& own) { return part + "-" + own; }
bool PartRestartsChapters() { return true; }

}  // namespace

const HeadingWriter kClassicHeadings = {
    .numbered = PutNumberedHeading,
    .style = PutHeadingStyle,
    .listed = NotListed,
    .title_begin = NoMark,
    .title_end = NoMark,
    .abstract_opening = PutAbstractOpening,
    .book_chapter_number = PartAndChapter,
    .part_restarts_chapters = PartRestartsChapters,
};
