#include "document/preamble_output.h"

#include <algorithm>

#include "conversion.h"
#include "core/late_output.h"
#include "core/level_codes.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/translate.h"

namespace {

// Control words that stand for text or for a paragraph or line end: what a
// reader shows.
bool ShowsText(std::string_view word) {
  static const char* const kWords[] = {
      "par", "line", "tab", "page", "sect", "column", "lquote", "rquote", "ldblquote", "rdblquote",
      "endash", "emdash", "bullet", "enspace", "emspace", "qmspace", "u", "chftn", "chpgn", "chdate",
  };
  for (const char* w : kWords) {
    if (word == w) return true;
  }
  return false;
}

// Groups whose whole content is shown text: a field, a picture, a footnote.
bool IsTextDestination(std::string_view word) {
  return word == "field" || word == "pict" || word == "footnote" || word == "shppict" || word == "object";
}

// Control words that set up the page or the columns: kept wherever they
// stand, since they take effect for the whole document.
bool SetsUpDocument(std::string_view word) {
  static const char* const kWords[] = {"paperw", "paperh", "margl", "margr", "margt", "margb",
                                       "cols",   "colsx",  "landscape", "gutter"};
  for (const char* w : kWords) {
    if (word == w) return true;
  }
  return false;
}

class Filter {
 public:
  explicit Filter(std::string_view rtf) : rtf_(rtf) {}

  PreambleOutput Run() {
    PreambleOutput out;
    Sequence(out.kept, /*top=*/true);
    out.dropped_pieces = pieces_;
    out.first_piece = first_piece_;
    return out;
  }

 private:
  // How a level ended, and whether a control word that sets up the
  // document was kept in it.
  struct LevelEnd {
    bool closed;
    bool sets_up;
  };

  // One level: at the top, a "}" closes a group that the document opened
  // before and is kept; inside a group it ends the group.
  LevelEnd Sequence(std::string& kept, bool top) {
    bool sets_up = false;
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_];
      if (c == '}') {
        EndPiece();
        ++pos_;
        if (!top) return {true, sets_up};
        kept += '}';
      } else if (c == '{') {
        EndPiece();
        ++pos_;
        Group(kept);
      } else if (c == '\\') {
        sets_up = ControlSequence(kept) || sets_up;
      } else {
        if (c != '\n' && c != '\r') Visible(pos_, 1);
        ++pos_;
      }
    }
    EndPiece();
    return {false, sets_up};
  }

  // After a "{": a group that closes in the preamble shows nothing once its
  // text is gone and is dropped, unless it sets up the document; one still
  // open goes on into the document and is kept open.
  void Group(std::string& kept) {
    const size_t start = pos_;
    if (TextDestinationAhead()) {
      SkipGroup(start, kept);
      return;
    }
    std::string inner;
    const LevelEnd end = Sequence(inner, false);
    if (end.closed && !end.sets_up) return;
    kept += '{';
    kept += inner;
    if (end.closed) kept += '}';
  }

  bool TextDestinationAhead() const {
    size_t p = pos_;
    if (rtf_.compare(p, 2, "\\*") == 0) p += 2;
    if (p >= rtf_.size() || rtf_[p] != '\\') return false;
    size_t end = p + 1;
    while (end < rtf_.size() && IsAsciiLetter(rtf_[end])) ++end;
    return IsTextDestination(rtf_.substr(p + 1, end - p - 1));
  }

  // A text destination's group, its braces balanced: shown text, dropped.
  // Braces still open at the end of the preamble stay open.
  void SkipGroup(size_t start, std::string& kept) {
    int depth = 1;
    while (pos_ < rtf_.size() && depth > 0) {
      if (rtf_[pos_] == '\\') {
        pos_ += 2;
        continue;
      }
      if (rtf_[pos_] == '{') ++depth;
      if (rtf_[pos_] == '}') --depth;
      ++pos_;
    }
    kept.append(static_cast<size_t>(depth), '{');
    Visible(start - 1, std::min(pos_, rtf_.size()) - start + 1);
    EndPiece();
  }

  // A control word or symbol; true when it sets up the document (and is kept).
  bool ControlSequence(std::string& kept) {
    const size_t start = pos_++;
    if (pos_ >= rtf_.size()) return false;
    if (!IsAsciiLetter(rtf_[pos_])) {
      const char symbol = rtf_[pos_++];
      if (symbol == '\'') pos_ = std::min(pos_ + 2, rtf_.size());
      if (symbol == '*') {
        kept += "\\*";
      } else {
        Visible(start, pos_ - start);
      }
      return false;
    }
    const size_t name_start = pos_;
    while (pos_ < rtf_.size() && IsAsciiLetter(rtf_[pos_])) ++pos_;
    const std::string_view word = rtf_.substr(name_start, pos_ - name_start);
    if (pos_ < rtf_.size() && rtf_[pos_] == '-') ++pos_;
    while (pos_ < rtf_.size() && IsAsciiDigit(rtf_[pos_])) ++pos_;
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    const std::string_view whole = rtf_.substr(start, pos_ - start);
    if (word == "u" && pos_ < rtf_.size() && rtf_[pos_] == '?') ++pos_;  // the stand-in character
    if (ShowsText(word)) {
      // A paragraph end is no text of its own: only the empty paragraph goes.
      if (word != "par") Visible(start, pos_ - start);
      return false;
    }
    EndPiece();
    kept += whole;
    return SetsUpDocument(word);
  }

  void Visible(size_t start, size_t length) {
    if (!in_piece_) {
      in_piece_ = true;
      ++pieces_;
    }
    if (pieces_ == 1 && first_piece_.size() < 40) first_piece_ += rtf_.substr(start, length);
  }
  void EndPiece() { in_piece_ = false; }

  std::string_view rtf_;
  size_t pos_ = 0;
  int pieces_ = 0;
  bool in_piece_ = false;
  std::string first_piece_;
};

void DropPreambleOutput(Conversion& q) {
  const size_t from = q.cls.prologue_written ? q.cls.prologue_end : 0;
  const std::string output(q.fRtf.bytes().substr(std::min(from, q.fRtf.tell())));
  if (output.empty()) return;
  // The spans the preamble wrote for the document stay as they are; the
  // output between them is filtered.
  std::string kept;
  int pieces = 0;
  std::string first_piece;
  size_t at = 0;
  auto filter_to = [&](size_t end) {
    if (end <= at) return;
    const PreambleOutput part = FilterPreambleOutput(std::string_view(output).substr(at, end - at));
    kept += part.kept;
    if (pieces == 0) first_piece = part.first_piece;
    pieces += part.dropped_pieces;
  };
  for (const auto& span : q.cls.preamble_kept) {
    // A span that output taken back since then (a rewound list or table)
    // left outside what stands now is gone with it.
    if (span.first < from || span.second < span.first) continue;
    const size_t begin = span.first - from;
    if (begin < at || begin >= output.size()) continue;
    const size_t end = std::min(span.second - from, output.size());
    filter_to(begin);
    kept.append(output, begin, end - begin);
    at = end;
  }
  filter_to(output.size());
  RewindOutput(q, from);
  q.fRtf.put(kept);
  if (pieces == 0) return;
  const std::string text = StrFormat("%d %s of text that the preamble's commands left before \\begin{document} "
                                     "at line %d dropped (the first: %s)",
                                     pieces, pieces == 1 ? "piece" : "pieces", static_cast<int>(q.linenumber), first_piece.c_str());
  // Each piece counts in the summary of -k, and the warning shows once.
  for (int i = 0; i < pieces; ++i) {
    warning(q, text, "preamble text dropped", "preamble");
    if (!q.KeepGoing) break;
  }
}

}  // namespace

PreambleOutput FilterPreambleOutput(std::string_view rtf) { return Filter(rtf).Run(); }

void CmdDocument(Conversion& q, int code) {
  // In a text converted aside (a short title, a citation's note) the
  // document cannot begin: the preamble's output it would drop lies before
  // the aside's own, which is all that the aside may take back.
  if ((code & kBeginFlag) && q.asides_open > 0) {
    warning(q, StrFormat("\\begin{document} at line %d inside an argument skipped", static_cast<int>(q.linenumber)),
            "\\begin{document} inside an argument skipped", "document");
    return;
  }
  if ((code & kBeginFlag) && q.bInDocument == 0) DropPreambleOutput(q);
  Environment(q, code);
}
