#include "document/paragraphs.h"

#include <climits>
#include <cstdlib>

#include "conversion.h"
#include "core/dimensions.h"
#include "core/environments.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/rtf_lists.h"

namespace {

// The leading decimal integer of a text ("%d"), or `fallback` when it holds
// none.  Values beyond int are held at the nearest end.
int LeadingInt(const std::string& text, int fallback) {
  const char* begin = text.c_str();
  char* end = nullptr;
  long value = std::strtol(begin, &end, 10);
  if (end == begin) return fallback;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

char AlignmentLetter(int code) {
  switch (code) {
    case kLevelCenter: return 'c';
    case kLevelFlushRight: return 'r';
    case kLevelFlushLeft: return 'l';
    default: return 0;
  }
}

void LeaveQuoteIndent(Conversion& q) {
  q.para.indent -= q.para.indent_quantum;
  q.para.right_indent -= q.para.indent_quantum;
}

// Under -k a length of \parindent or \vspace is read as LaTeX reads it;
// one given by a command that cannot be measured here counts as 0.
int KeptLength(Conversion& q, const Length& length, const char* command) {
  WarnKeptLength(q, length, command, "taken as 0");
  return length.how == Length::kMeasured ? length.twips : 0;
}

// Under -k a multicols inside another is read and its text goes on in the
// columns of the outer one: an RTF section cannot hold another.  Its level
// is opened all the same, so that its \end closes it.  True when the
// environment was such a nested one.
bool KeptNestedMulticols(Conversion& q, int code) {
  if (code & kBeginFlag) {
    if (q.para.NumberColumns == 1) return false;
    std::string count;
    GetParam(q, count, 499);
    warning(q, StrFormat("multicols at line %d inside multicols: its text goes on in the outer columns",
                         static_cast<int>(q.linenumber)),
            "nested multicols", "multicols");
    PushEnvironment(q, kLevelMulticols);
    ++q.para.nested_multicols;
    return true;
  }
  if (q.para.nested_multicols == 0) return false;
  --q.para.nested_multicols;
  PopEnvironment(q, kLevelMulticols);
  return true;
}

}  // namespace

// Huge lengths, or very many skips, are held at the ends of int rather than
// overflowing.
void AddFutureSkip(Conversion& q, long long twips) {
  long long sum = static_cast<long long>(q.para.FutureSkip) + twips;
  if (sum > INT_MAX) sum = INT_MAX;
  if (sum < INT_MIN) sum = INT_MIN;
  q.para.FutureSkip = static_cast<int>(sum);
}

void DropParagraphStart(Conversion& q) {
  q.para.FutureSkip = 0;
  q.para.NextIndent = 1;
}

std::string ParagraphDefaults(const Conversion& q) {
  std::string text = StrFormat("\\pard\\q%c", q.alignment[q.iEnvCount]);
  if (q.para.indent != 0) text += StrFormat("\\li%d", q.para.indent);
  if (q.para.right_indent != 0) text += StrFormat("\\ri%d", q.para.right_indent);
  return text;
}

void DoParCmd(Conversion& q) {
  if (q.ParDone == 1) return;
  q.fRtf.put_pieces("\n\\par\\sb", q.para.FutureSkip, " ");
  q.ParDone = 1;
  DoIndent(q);
  q.IgnoreSpaces = 1;
  q.para.FutureSkip = 0;
}

void DoBeginparagraph(Conversion& q) {
  if (q.para.NextIndent == 0) q.fRtf.put("\\fi0 ");
  q.para.NextIndent = 1;
  if (q.para.FutureSkip > 0) q.fRtf.put_pieces("\\sb", q.para.FutureSkip, " ");
  q.para.FutureSkip = 0;
}

void DoIndent(Conversion& q) {
  const int L = q.iEnvCount;
  const int mode = q.environ_mode[L];
  if (mode == kLevelItemize || mode == kLevelDescription || mode == kLevelEnumerate) {
    if (PutItemContinuation(q)) return;
    q.fRtf.put_pieces("\\tx", q.para.left_item_indent, "\\fi0\\li", q.para.indent, "\\ri",
                      q.para.right_indent, " ");
  } else if (q.para.NextIndent == 1) {
    q.fRtf.put_pieces("\\fi", q.parindent[L], " ");
  } else {
    q.fRtf.put("\\fi0 ");
  }
}

void CmdPar(Conversion& q, int) {
  DoParCmd(q);
  if (q.para.bPard == 1) {
    q.fRtf.put_pieces("\\pard\\q", q.alignment[q.iEnvCount], " ");
    DoIndent(q);
    q.IgnoreSpaces = 1;
    q.para.bPard = 0;
  }
}

void CmdParPlain(Conversion& q, int) {
  DoParCmd(q);
  q.fRtf.put_pieces("\\pard\\plain\\q", q.alignment[q.iEnvCount], " ");
  DoIndent(q);
  q.IgnoreSpaces = 1;
  q.para.bPard = 0;
}

// \noindent (0) and \parindent (1).
void CmdNoindent(Conversion& q, int code) {
  Trace(q, "\nCmdNoindent code %d", code);
  if (code == kNoindent) {
    q.para.NextIndent = 0;
    // The new paragraph's indent is already out: override it at once.
    if (q.ParDone == 1) q.fRtf.put("\\fi0 ");
  } else if (code == kParindent) {
    if (q.KeepGoing) {
      q.parindent[q.iEnvCount] = KeptLength(q, ReadLength(q), "\\parindent");
    } else {
      float size = 0;
      std::string unit;
      ReadDimension(q, size, unit);
      q.parindent[q.iEnvCount] = DimenToTwips(q, size, unit);
    }
    Trace(q, "\nCmdNoindent parindent= %d", q.parindent[q.iEnvCount]);
    if (q.ParDone == 1) {
      DoIndent(q);
      q.IgnoreSpaces = 1;
    }
  } else {
    error(q, "Illegal param to CmdNoindent");
  }
}

// \smallskip, \medskip, \bigskip: `code` times the base size, before the next paragraph.
void CmdSkip(Conversion& q, int code) {
  AddFutureSkip(q, static_cast<long long>(code) * q.cls.fontsize);
}

void CmdVspace(Conversion& q, int) {
  std::string text;
  GetParam(q, text, 499);
  if (!q.KeepGoing) {
    AddFutureSkip(q, TextDimensionToTwips(q, text));
    return;
  }
  // \vspace* is \vspace that a page break does not drop: the star comes
  // first, where the exact rules take it for the length.
  if (text == "*") {
    warning(q, StrFormat("\\vspace* at line %d read as \\vspace", static_cast<int>(q.linenumber)),
            "\\vspace* read as \\vspace", "vspace*");
    GetParam(q, text, 499);
  }
  AddFutureSkip(q, KeptLength(q, TextLength(q, text), "\\vspace"));
}

// center, flushright, flushleft.
void Paragraph(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const int level = code & ~kBeginFlag;
  const char letter = AlignmentLetter(level);
  if (letter == 0) return;
  if (begin) {
    DoParCmd(q);
    PushEnvironment(q, level);
    q.alignment[q.iEnvCount] = letter;
    q.parindent[q.iEnvCount] = 0;
    q.fRtf.put_pieces("\\pard \\q", letter, " ");
  } else {
    DoParCmd(q);
    PopEnvironment(q, level);
    // The paragraph after the environment restates the enclosing alignment.
    q.para.bPard = 1;
    q.IgnoreSpaces = 1;
  }
}

// quote (22) and quotation (23).
void CmdQuote(Conversion& q, int code) {
  const bool begin = (code & kBeginFlag) != 0;
  const int level = code & ~kBeginFlag;
  if (level != kLevelQuote && level != kLevelQuotation) return;
  if (begin) {
    PushEnvironment(q, level);
    q.para.indent += q.para.indent_quantum;
    q.para.right_indent += q.para.indent_quantum;
    CmdSkip(q, 3);
    DoParCmd(q);
    q.fRtf.put_pieces("\\li", q.para.indent, "\\ri", q.para.right_indent);
    // When the paragraph end was already out, its space goes with the indents.
    if (q.para.FutureSkip > 0) q.fRtf.put_pieces("\\sb", q.para.FutureSkip);
    // A blank ends the last control word, so that a quotation that starts
    // with a digit does not run into its number.
    q.fRtf.put(' ');
  } else if (level == kLevelQuote) {
    PopEnvironment(q, level);
    CmdSkip(q, 3);
    DoParCmd(q);
    LeaveQuoteIndent(q);
  } else {
    DoParCmd(q);
    PopEnvironment(q, level);
    CmdSkip(q, 3);
    LeaveQuoteIndent(q);
  }
}

void CmdVerse(Conversion& q, int code) {
  const char a = q.alignment[q.iEnvCount];
  if (code & kBeginFlag) {
    q.fRtf.put_pieces("\n\\par\\pard\\q", a, "\\fi-567\\li1134\\ri1134\\keep ");
  } else {
    q.fRtf.put_pieces("\n\\par\\pard\\q", a, " ");
  }
}

void CmdMulticols(Conversion& q, int code) {
  if (q.KeepGoing && KeptNestedMulticols(q, code)) return;
  if (code & kBeginFlag) {
    std::string count;
    GetParam(q, count, 499);
    if (q.para.NumberColumns != 1) error(q, "Embedded multicols not implemented");
    q.para.NumberColumns = LeadingInt(count, q.para.NumberColumns);
    PushEnvironment(q, kLevelMulticols);
    DoParCmd(q);
    // The closing blank keeps a following digit out of the column space.
    q.fRtf.put_pieces("\n{\\sbknone\\sect}\\cols", q.para.NumberColumns, "\\colsx", q.para.ColSep,
                      " ");
  } else {
    DoParCmd(q);
    q.fRtf.put("\n\\sbknone\\sect");
    PopEnvironment(q, kLevelMulticols);
    q.para.NumberColumns = 1;
    // The blank ends the control word, so that a following letter stays text.
    q.fRtf.put("\\sectd ");
  }
}

// \onecolumn (1) and \twocolumn (2).
void CmdColumn(Conversion& q, int code) {
  if (code == kOneColumn) {
    q.fRtf.put("\\page \\colsx709\\endnhere ");
    q.cls.twocolumn = 0;
  } else if (code == kTwoColumn) {
    q.fRtf.put("\\page \\cols2\\colsx709\\endnhere ");
    q.cls.twocolumn = 1;
  }
}

void CmdNewPage(Conversion& q, int code) {
  if (code == kClearPage) {
    q.fRtf.put("\\page ");
  } else if (code == kNewPage) {
    q.fRtf.put(q.cls.twocolumn == 1 ? "\\column " : "\\page ");
  }
}

// \flushbottom and \raggedbottom: page filling is the word processor's affair.
void CmdBottom(Conversion&, int) {}
