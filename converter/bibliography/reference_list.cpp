#include "bibliography/reference_list.h"

#include "bibliography/citations.h"
#include "bibliography/natbib_label.h"
#include "characters/document_language.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "document/contents.h"
#include "document/paragraphs.h"
#include "document/rtf_aside.h"
#include "document/titles.h"

namespace {

// The hanging indent of an entry: room for a label such as [10], or natbib's
// 1em under an author-year entry.
constexpr int kLabelRoom = 567;

// The longest optional label of a \bibitem that is kept.
constexpr int kLongestLabel = 65535;

// Before the first \bibitem: BibTeX styles' definitions, skipped (they are
// no text), but an \addcontentsline there (tocbibind, some thesis styles)
// is made.
void SkipListPreamble(Conversion& q) {
  const std::string& text = q.fTex.text();
  const size_t from = q.fTex.position();
  size_t to = text.find("\\bibitem", from);
  const size_t end = text.find("\\end{thebibliography}", from);
  if (to == std::string::npos || (end != std::string::npos && end < to)) to = end;
  if (to == std::string::npos) return;
  std::string lines;
  for (size_t at = text.find("\\addcontentsline", from); at != std::string::npos && at < to;
       at = text.find("\\addcontentsline", at + 1)) {
    size_t close = at;
    for (int groups = 0; groups < 3 && close != std::string::npos; ++groups) close = text.find('}', close + 1);
    if (close == std::string::npos || close > to) break;
    lines += text.substr(at, close + 1 - at);
  }
  while (q.fTex.position() < to) ReadCounted(q);
  if (!lines.empty()) ConvertString(q, lines);
}

}  // namespace

std::string BibBookmark(int n) { return StrFormat("_Bib%d", n); }

void CmdReferenceList(Conversion& q, int code) {
  if (code & kBeginFlag) {
    std::string widest;
    GetParam(q, widest, 99);
    const DocumentNames& names = NamesOfDocumentLanguage(q);
    const bool chapters = q.cls.report || q.cls.book;
    WriteUnnumberedHeading(q, chapters ? kChapter : kSection, chapters ? names.bibliography : names.references);
    PushEnvironment(q, kLevelBibliography);
    q.parindent[q.iEnvCount] = 0;
    q.bib.list_level = q.iEnvCount;
    SkipListPreamble(q);
    q.IgnoreSpaces = 1;
    return;
  }
  DoParCmd(q);
  PopEnvironment(q, kLevelBibliography);
  q.bib.list_level = 0;
  q.para.bPard = 1;
  q.IgnoreSpaces = 1;
}

void CmdBibItem(Conversion& q, int) {
  std::string label, key;
  bool labelled = false;
  if (ReadRequired(q) == '[') labelled = true;
  q.fTex.unget();
  // natbib's label names every author for \citet* (BibTeX writes a
  // hundred and more): it is read whole, since a label cut inside a brace
  // group would leave that group open to the end of the document.
  if (labelled) GetOptParam(q, label, kLongestLabel);
  GetParam(q, key, 499);
  BibliographyState& b = q.bib;
  BibEntry e;
  e.key = key;
  e.number = static_cast<int>(b.entries.size()) + 1;
  ReadCitationOptions(q);
  const NatbibLabel natbib = ParseNatbibLabel(label);
  if (natbib.author_year) {
    e.author_year = true;
    e.author = ListedTitle(ConvertAside(q, natbib.author));
    e.long_author = ListedTitle(ConvertAside(q, natbib.long_author));
    e.year = ListedTitle(ConvertAside(q, natbib.year));
  } else if (labelled) {
    e.label = ListedTitle(ConvertAside(q, label));
  }
  DoParCmd(q);
  q.fRtf.put_pieces("\\pard\\q", q.alignment[q.iEnvCount], "\\li", kLabelRoom, "\\fi-", kLabelRoom);
  // The space after the list's heading goes with the first entry's properties.
  if (q.para.FutureSkip > 0) q.fRtf.put_pieces("\\sb", q.para.FutureSkip);
  q.para.FutureSkip = 0;
  q.fRtf.put(' ');
  // natbib shows no label in its author-year mode, the number in its
  // numeric one.
  const bool shown = !e.author_year || b.numbers;
  const std::string bookmark = BibBookmark(e.number);
  q.fRtf.put("{\\*\\bkmkstart " + bookmark + "}");
  if (shown) q.fRtf.put(!e.label.empty() ? "[" + e.label + "]" : StrFormat("[%d]", e.number));
  q.fRtf.put("{\\*\\bkmkend " + bookmark + "}");
  if (shown) q.fRtf.put("\\tab");
  q.fRtf.put(' ');
  q.ParDone = 0;
  q.IgnoreSpaces = 1;
  b.by_key.emplace(key, b.entries.size());
  b.entries.push_back(std::move(e));
}

void CmdEntryCommand(Conversion& q, int code) {
  std::string argument;
  switch (code) {
    case kNatexlab:
      GetParam(q, argument, 99);
      ConvertString(q, argument);
      return;
    case kBibinfo:
      GetParam(q, argument, 99);
      GetParam(q, argument, 4095);
      ConvertString(q, argument);
      return;
    case kDoi:
      // A DOI is written as it stands: it holds underscores and the like.
      GetParam(q, argument, 999);
      DoBeginparagraph(q);
      q.fRtf.put("doi: " + RtfEscaped(argument));
      q.ParDone = 0;
      return;
    case kUrlPrefix:
      DoBeginparagraph(q);
      q.fRtf.put("URL ");
      q.ParDone = 0;
      return;
    case kPenalty: {
      // \penalty0, \penalty-100, \penalty 10000: the number goes with it.
      int c = ReadRequired(q);
      while (c == ' ') c = ReadRequired(q);
      if (c == '-' || c == '+') c = ReadRequired(q);
      while (IsAsciiDigit(c)) c = ReadRequired(q);
      q.fTex.unget();
      return;
    }
    default: return;
  }
}
