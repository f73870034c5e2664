#include "document/rtf_aside.h"

#include <algorithm>
#include <string_view>

#include "conversion.h"
#include "core/late_output.h"
#include "core/scanner.h"

std::string ConvertAside(Conversion& q, const std::string& latex) {
  // What the scanner may change on the way: the paragraph start it owes,
  // and the blank rule.
  const int par_done = q.ParDone;
  const int ignore_spaces = q.IgnoreSpaces;
  const int next_indent = q.para.NextIndent;
  const int future_skip = q.para.FutureSkip;
  const size_t start = q.fRtf.tell();
  const size_t slots = q.late.slots().size();
  // What the paragraph start owes (a \noindent, the space before it) is
  // not the aside's: it stays for the paragraph itself.
  q.para.NextIndent = 1;
  q.para.FutureSkip = 0;
  ++q.asides_open;
  ConvertString(q, latex);
  --q.asides_open;
  // Output taken back inside the text (a list or table that rewinds, a
  // \begin{document} there) may reach below where the aside began: then the
  // aside has nothing of its own left, and what stands is kept.
  const std::string_view written = q.fRtf.bytes();
  std::string rtf(start <= written.size() ? written.substr(start) : std::string_view());
  if (start <= written.size()) TakeBackOutput(q, start, std::min(slots, q.late.slots().size()));
  q.ParDone = par_done;
  q.IgnoreSpaces = ignore_spaces;
  q.para.NextIndent = next_indent;
  q.para.FutureSkip = future_skip;
  return rtf;
}

std::string RtfEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 32) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}
