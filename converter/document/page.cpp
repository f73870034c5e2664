// The page-dimension commands and the default A4 page.
#include <cstdint>

#include "conversion.h"
#include "core/dimensions.h"
#include "core/messages.h"
#include "core/text.h"
#include "document/class.h"

namespace {

// Half of what the text block leaves of the page: the margin on each side.
// Taken in 64 bits, since huge dimensions are held at the ends of int.
int HalfMargin(int page, int text) {
  return static_cast<int>((static_cast<int64_t>(page) - text) / 2);
}

void SetDefaultPage(Conversion& q) {
  ClassSettings& cls = q.cls;
  cls.paperwidth = DimenToTwips(q, 210, "mm");
  cls.paperheight = DimenToTwips(q, 297, "mm");
  cls.textwidth = cls.paperwidth - 2 * DimenToTwips(q, 1, "in");
  cls.textheight = cls.paperheight - 2 * DimenToTwips(q, 1, "in");
}

// The command names, by PaperCode.
const char* const kPageCommands[] = {"", "paperwidth", "paperheight", "textwidth",
                                     "textheight", "hoffset", "voffset"};

// Under -k the length is read as LaTeX reads it.  One given by a command
// that cannot be measured here leaves the page as it was: the command is
// skipped, since a page or text size of 0 would make the document unreadable.
bool KeptPageLength(Conversion& q, int code, int& R) {
  const Length length = ReadLength(q);
  WarnKeptLength(q, length, StrFormat("\\%s", kPageCommands[code]), "the command skipped");
  R = length.twips;
  return length.how == Length::kMeasured;
}

}  // namespace

int RtfTextWidth(const Conversion& q) {
  constexpr int kRtfPaperWidth = 12240;
  constexpr int kRtfMargin = 1440;  // LibreOffice's; Word takes 1.25 inches
  const ClassSettings& cls = q.cls;
  const int paper = cls.paperwidth_written ? cls.paperwidth : kRtfPaperWidth;
  const int margin = cls.margins_written ? HalfMargin(cls.paperwidth, cls.textwidth) : kRtfMargin;
  const long long width = static_cast<long long>(paper) - 2LL * margin;
  return width > 0 && width < INT32_MAX ? static_cast<int>(width) : kRtfPaperWidth - 2 * kRtfMargin;
}

void CmdPaper(Conversion& q, int code) {
  Trace(q, "\nCmdPaper code %d", code);
  if (code == kDefaultPage) {
    SetDefaultPage(q);
    return;
  }
  if (code < kPaperWidth || code > kVoffset) error(q, "Illegal param to CmdPaper");
  int R;
  if (q.KeepGoing) {
    if (!KeptPageLength(q, code, R)) return;
  } else {
    float size = 0;
    std::string unit;
    ReadDimension(q, size, unit);
    R = DimenToTwips(q, size, unit);
  }
  ClassSettings& cls = q.cls;
  switch (code) {
    case kPaperWidth:
      cls.paperwidth = R;
      cls.paperwidth_written = true;
      q.fRtf.put(StrFormat("\n\\paperw%d", R));
      break;
    case kPaperHeight:
      cls.paperheight = R;
      q.fRtf.put(StrFormat("\n\\paperh%d", R));
      break;
    case kTextWidth:
      cls.textwidth = R;
      cls.margins_written = true;
      q.fRtf.put(StrFormat("\n\\margl%d\\margr%d", HalfMargin(cls.paperwidth, R),
                           HalfMargin(cls.paperwidth, R)));
      break;
    case kTextHeight:
      cls.textheight = R;
      q.fRtf.put(StrFormat("\n\\margt%d\\margb%d", HalfMargin(cls.paperheight, R),
                           HalfMargin(cls.paperheight, R)));
      break;
    default:  // \hoffset and \voffset are read and dropped
      break;
  }
}
