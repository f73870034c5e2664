// The current input as the readers use it: single bytes, with or without
// counting the line feeds, and another text put in the input's place for a
// while (an included file, a stored text, a dimension held in a string).
//
// Every reader that consumes a line feed adds 1 to linenumber; a byte that is
// given back is not consumed, so the reads that count nothing are the ones
// whose byte may be given back.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "core/state.h"

// One byte; a line feed adds 1 to linenumber.  kEnd at the end of the input.
inline int ReadCounted(CoreState& q) {
  const int c = q.fTex.get();
  if (c == '\n') ++q.linenumber;
  return c;
}
// Whether the byte at `pos` of the text is escaped: an odd number of
// backslashes stands right before it (\| is a command, not a delimiter).
inline bool EscapedAt(const std::string& text, size_t pos) {
  size_t backslashes = 0;
  while (pos > backslashes && text[pos - backslashes - 1] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// A run of bytes just read (ending at the read position) that a short
// verbatim character may stand in after its first byte: the run is cut
// before the first one that is no command's, which is then read again.
// Returns the run's new length.
inline size_t CutAtShortVerb(CoreState& q, const char* run, size_t n) {
  if (q.ShortVerbCount == 0) return n;
  const size_t start = q.fTex.position() - n;
  for (size_t k = 1; k < n; ++k) {
    if (q.ShortVerb[static_cast<unsigned char>(run[k])] && !EscapedAt(q.fTex.text(), start + k)) {
      q.fTex.step_back(n - k);
      return k;
    }
  }
  return n;
}

// One byte that must be there: the end of the input ends the run with the
// "unexpected end of input" message.  Nothing is counted.
int ReadRequired(CoreState& q);
// One byte that must be there, its line feed counted.
int ReadRequiredCounted(CoreState& q);

// While it lives, `text` is the input in place of the current one, read from
// its first byte and counted from line 1.  The input, with its read position,
// the line counter, the input's name and whether it is read as UTF-8 come
// back when it ends, also when a fatal error passes through.  A stored text
// is read as UTF-8 (or Latin-1) when its source was; an included file
// decides for itself.
//
// Stored texts are converted for every \textbf and its kin, so the swap is a
// few moves: no copy of the input's name, which only an included file changes.
class ScopedInput {
 public:
  ScopedInput(CoreState& q, std::string text)
      : q_(q), held_(std::move(text)), saved_line_(q.linenumber), saved_utf8_(q.InputUTF8),
        saved_latin1_(q.InputLatin1), saved_is_file_(q.input_is_file) {
    held_.swap(q.fTex);
    // Whether @ is a letter goes on into the text, as TeX's category codes do.
    q.fTex.set_at_letter(held_.at_letter());
    q.linenumber = 1;
    q.input_is_file = 0;
  }
  // The same under another name for messages, as for an included file.
  ScopedInput(CoreState& q, std::string text, std::string name) : ScopedInput(q, std::move(text)) {
    saved_name_ = std::exchange(q.latexname, std::move(name));
    renamed_ = true;
    q.input_is_file = 1;
  }
  ~ScopedInput() { Restore(); }
  // Brings the input back now and hands over the text that was read in its
  // place, so that its buffer can serve again.
  std::string Restore() {
    if (!restored_) {
      restored_ = true;
      held_.swap(q_.fTex);
      q_.linenumber = saved_line_;
      q_.InputUTF8 = saved_utf8_;
      q_.InputLatin1 = saved_latin1_;
      q_.input_is_file = saved_is_file_;
      if (renamed_) q_.latexname = std::move(saved_name_);
    }
    return held_.take_text();
  }
  ScopedInput(const ScopedInput&) = delete;
  ScopedInput& operator=(const ScopedInput&) = delete;

 private:
  CoreState& q_;
  InputSource held_;  // the other input while this one is read
  int32_t saved_line_;
  int saved_utf8_;
  int saved_latin1_;
  int saved_is_file_;
  bool renamed_ = false;
  bool restored_ = false;
  std::string saved_name_;
};

// A string buffer taken from the conversion's spare ones and given back when
// it ends, so that the texts read and converted for every \textit and its kin
// allocate nothing once the run is going.  It starts empty.
class SpareText {
 public:
  explicit SpareText(CoreState& q) : q_(q) {
    if (!q.spare_texts.empty()) {
      text_ = std::move(q.spare_texts.back());
      q.spare_texts.pop_back();
      text_.clear();
    }
  }
  ~SpareText() {
    // A few buffers of ordinary size are kept; a long text's is let go.
    if (q_.spare_texts.size() < kSpareTexts && text_.capacity() <= kLargest) {
      q_.spare_texts.push_back(std::move(text_));
    }
  }
  SpareText(const SpareText&) = delete;
  SpareText& operator=(const SpareText&) = delete;

  std::string& operator*() { return text_; }
  std::string* operator->() { return &text_; }

 private:
  static constexpr size_t kLargest = 1 << 16;
  CoreState& q_;
  std::string text_;
};
