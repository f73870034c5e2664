// The RTF output: bytes collected in memory with a write position.
//
// Tabbing's \kill moves back and rewrites, so the buffer supports tell, seek
// and truncate.  The bytes reach the file at the end of the run, and also when
// a fatal error ends it, so the partial RTF is kept.
//
// The buffer grows by doubling and writes with plain copies: text arrives a
// word at a time, so the cost of one write must stay a few instructions.  For
// the same reason numbers and formatted control words are written by hand
// (put_number, putf) instead of through the C library's formatted printing,
// which costs a thousand instructions for a "\\fs%d ".
#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

class OutputBuffer {
 public:
  void put(char c) {
    if (pos_ == size_) {
      if (size_ == capacity_) Grow(1);
      ++size_;
    }
    data_.get()[pos_++] = c;
  }
  void put(const char* s, size_t n) {
    if (n == 0) return;
    if (pos_ + n > capacity_) Grow(n);
    char* to = data_.get() + pos_;
    // Most writes are a control word or a few letters, for which a call of
    // memcpy costs more than the copy.
    if (n <= 16) {
      for (size_t i = 0; i < n; ++i) to[i] = s[i];
    } else {
      std::memcpy(to, s, n);
    }
    pos_ += n;
    if (pos_ > size_) size_ = pos_;
  }
  void put(const char* s) { put(s, std::strlen(s)); }
  void put(const std::string& s) { put(s.data(), s.size()); }
  // The decimal digits of v, with a '-' before a negative one: "%lld".
  void put_number(long long v);
  // printf-style text.  %d, %i, %ld, %li, %s, %c and %% are written here;
  // anything else (a width, a precision, another conversion) hands the rest
  // of the format to the C library, so every format means what printf makes
  // of it.
  void putf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  // Makes room for n bytes in all at once, so that growing copies nothing.
  void reserve(size_t n) {
    if (n > capacity_) Resize(n);
  }

  size_t tell() const { return pos_; }
  void seek(size_t p) { pos_ = p <= size_ ? p : size_; }
  // Drops everything from the write position on.
  void truncate() { size_ = pos_; }
  std::string_view bytes() const { return std::string_view(data_.get(), size_); }

 private:
  // Doubles the room; the new room is left uninitialised, since every byte
  // up to size_ is written before it is read.
  void Grow(size_t n) {
    size_t want = capacity_ * 2;
    if (want < pos_ + n) want = pos_ + n;
    if (want < 4096) want = 4096;
    Resize(want);
  }
  // realloc, not new and a copy: a large block is moved by remapping its
  // pages, so that growing a long document's RTF copies nothing and touches
  // no page twice.
  void Resize(size_t want) {
    void* bigger = std::realloc(data_.get(), want);
    if (bigger == nullptr) throw std::bad_alloc();
    data_.release();
    data_.reset(static_cast<char*>(bigger));
    capacity_ = want;
  }

  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> data_;
  size_t capacity_ = 0;
  size_t size_ = 0;  // bytes of output; the write position may be below it
  size_t pos_ = 0;
};
