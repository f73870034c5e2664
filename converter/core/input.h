// The LaTeX input: a whole text held in memory with a read position.
//
// The scanner and the readers take one byte at a time and give a byte back by
// stepping the position back.  The whole text is read at the start, so giving
// back works the same for a file and for a pipe, and putting an included file
// or a stored text in place of the input is a cheap exchange of objects.
#pragma once
#include <cstddef>
#include <string>
#include <utility>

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
    pos_ = data_.size() + 1;
    return kEnd;
  }
  // Steps back over the byte read last.
  void unget() {
    if (pos_ > 0) --pos_;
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
  bool at_end() const { return pos_ >= data_.size(); }
  // Moves the read position back to a position() told before.
  void rewind_to(size_t p) { pos_ = p <= data_.size() ? p : data_.size(); }
  size_t position() const { return pos_ < data_.size() ? pos_ : data_.size(); }
  const std::string& text() const { return data_; }
  void swap(InputSource& other) noexcept {
    data_.swap(other.data_);
    std::swap(pos_, other.pos_);
  }
  // Hands the text over (its buffer may serve again) and leaves the input empty.
  std::string take_text() {
    pos_ = 0;
    return std::move(data_);
  }

 private:
  std::string data_;
  size_t pos_ = 0;  // one past the end after a read that met the end
};
