// The LaTeX input: a whole text held in memory with a read position.
//
// The scanner and the readers take one byte at a time and give a byte back by
// stepping the position back.  The whole text is read at the start, so giving
// back works the same for a file and for a pipe, and putting an included file
// or a stored text in place of the input is a cheap exchange of objects.
//
// A text may also be pushed in front of what is still unread (the expansion
// of a document's macro): it is read next, and when it runs out the input
// goes on where it stood, so the rest of the document is never copied.  The
// pushed texts form a stack of their own; the read of a byte looks at it only
// when the text being read runs out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/plain_text.h"

// What a read returns at the end of the input: no byte has this value.
constexpr int kEnd = -1;

class InputSource {
 public:
  InputSource() = default;
  explicit InputSource(std::string text) : data_(std::move(text)) {}

  // The next byte (0..255), or kEnd at the end of the input.  A read at the
  // end moves the position one past it, so that giving that "byte" back
  // leaves the input at its end: there is nothing to give back.
  int get() {
    if (pos_ < data_.size()) return static_cast<unsigned char>(data_[pos_++]);
    return GetPastEnd();
  }
  // Steps back over the byte read last.  Right after a pushed text begins,
  // nothing of it has been read and nothing is given back.
  void unget() {
    if (pos_ > 0) --pos_;
  }
  // Steps back over the last n bytes read (none of them at the end).
  void step_back(size_t n) { pos_ = n < pos_ ? pos_ - n : 0; }
  // Moves on to `at` (at or after the read position, within the text), as
  // reads up to it would.
  void skip_to(size_t at) {
    if (at > pos_ && at <= data_.size()) pos_ = at;
  }
  // Extends the byte just read by the bytes after it that `table` marks, and
  // returns where that run starts; *length counts the byte just read too.
  // With `single_blanks`, a blank between two marked bytes joins the run.
  //
  // The table must not mark the zero byte: the zero that ends every
  // std::string then stops the run, so the loop needs no test of the end.
  const char* take_run(const bool (&table)[256], bool single_blanks, size_t* length) {
    const unsigned char* const text = reinterpret_cast<const unsigned char*>(data_.c_str());
    const size_t start = pos_ - 1;
    size_t p = pos_;
    for (;;) {
      while (table[text[p]]) ++p;
      if (!single_blanks || text[p] != ' ' || !table[text[p + 1]]) break;
      p += 2;
    }
    pos_ = p;
    *length = p - start;
    return data_.data() + start;
  }
  // Extends the byte just read, which is plain, by the plain text after it
  // (PlainRunEnd in core/plain_text.h) and returns where the run starts.
  const char* take_plain_run(bool single_blanks, size_t* length) {
    const size_t start = pos_ - 1;
    pos_ = PlainRunEnd(data_.c_str(), data_.size(), pos_, single_blanks);
    *length = pos_ - start;
    return data_.data() + start;
  }
  // Whether the next byte is c and the one after it is marked in `table`
  // (which must not mark the zero byte; c must not be zero).
  bool next_pair_is(char c, const bool (&table)[256]) const {
    const unsigned char* const text = reinterpret_cast<const unsigned char*>(data_.c_str());
    return pos_ < data_.size() && text[pos_] == static_cast<unsigned char>(c) && table[text[pos_ + 1]];
  }
  // The unread rest of the text being read (not the texts beneath it), and
  // a step over n bytes of it, which the caller has looked at there.
  std::string_view unread() const {
    return pos_ < data_.size() ? std::string_view(data_).substr(pos_) : std::string_view();
  }
  void skip(size_t n) { pos_ += n; }
  // Whether the text being read has a next byte and `table` marks it.
  bool next_is(const bool (&table)[256]) const {
    return pos_ < data_.size() && table[static_cast<unsigned char>(data_[pos_])];
  }
  // The end of the text being read; a pushed text may still lie beneath it.
  bool at_end() const { return pos_ >= data_.size(); }
  // Where reading stands, for a return to it: the place in the text being
  // read and how many pushed texts lie beneath that text.
  struct Mark {
    size_t depth;
    size_t pos;
  };
  Mark mark() const { return Mark{below_.size(), position()}; }
  // Goes back to `m` when reading is in the text `m` was told in, with no
  // pushed text above it: after a read to the end of the input, only a mark
  // in the input itself, beneath every pushed text; false otherwise.
  bool rewind(const Mark& m) {
    if (below_.size() != m.depth || m.depth != 0) return false;
    pos_ = m.pos <= data_.size() ? m.pos : data_.size();
    return true;
  }
  size_t position() const { return pos_ < data_.size() ? pos_ : data_.size(); }
  const std::string& text() const { return data_; }
  void swap(InputSource& other) noexcept {
    data_.swap(other.data_);
    std::swap(pos_, other.pos_);
    std::swap(at_letter_, other.at_letter_);
    std::swap(tag_, other.tag_);
    below_.swap(other.below_);
    std::swap(pushed_bytes_, other.pushed_bytes_);
    std::swap(pushes_in_a_row_, other.pushes_in_a_row_);
    std::swap(bottom_mark_, other.bottom_mark_);
  }
  // Hands the text over (its buffer may serve again) and leaves the input
  // empty; pushed texts still unread are dropped.
  std::string take_text() {
    DropPushed(1);
    pos_ = 0;
    return std::move(data_);
  }

  // Puts `text` in front of the unread input.  Pushed texts that are read to
  // their end are let go first, so that a text whose last word pushes the
  // next (a macro that ends by calling itself) does not pile them up.
  // `tag` names what pushed it (kept for DropPushed), `at_letter` whether @
  // is a letter in its command names.
  void push(std::string text, bool at_letter, uintptr_t tag);
  // Lets go of the pushed texts that are read to their end, so that a look
  // ahead at text() sees what is read next.  Nothing read before can be
  // given back then.
  void settle() {
    while (!below_.empty() && pos_ >= data_.size()) Resume();
  }
  // Pushed texts not yet read to their end, and the bytes they hold.
  size_t depth() const { return below_.size(); }
  size_t pushed_bytes() const { return pushed_bytes_; }
  // Texts pushed since the input beneath them all last moved on: a count
  // that grows without end only while pushed texts keep pushing others.
  uint64_t pushes_in_a_row() const { return pushes_in_a_row_; }
  // The tag of the text being read (0 for the input beneath the pushed ones).
  uintptr_t tag() const { return tag_; }
  // The depth of the lowest pushed text with this tag, or depth()+1 when none has it.
  size_t lowest_with_tag(uintptr_t tag) const;
  // Drops the pushed texts from depth `from` up (1: the lowest), the one
  // being read with them, and goes on reading beneath them; the count of
  // pushes in a row starts again.
  void DropPushed(size_t from);

  // Whether @ is a letter in command names of the text being read
  // (\makeatletter, and the bodies of macros defined after it).
  bool at_letter() const { return at_letter_; }
  void set_at_letter(bool on) { at_letter_ = on; }

 private:
  // A text beneath the one being read, with the place where reading goes on.
  struct Suspended {
    std::string data;
    size_t pos;
    bool at_letter;
    uintptr_t tag;
  };
  int GetPastEnd();
  void Resume();

  std::string data_;
  size_t pos_ = 0;  // one past the end after a read that met the end
  bool at_letter_ = false;
  uintptr_t tag_ = 0;
  std::vector<Suspended> below_;
  size_t pushed_bytes_ = 0;
  uint64_t pushes_in_a_row_ = 0;
  size_t bottom_mark_ = 0;  // where the input beneath the pushed texts stood at the last push
};
