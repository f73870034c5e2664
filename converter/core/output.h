// The RTF output: bytes collected in memory with a write position.
//
// Tabbing's \kill moves back and rewrites, so the buffer supports tell, seek
// and truncate.  The bytes reach the file at the end of the run, and also when
// a fatal error ends it, so the partial RTF is kept.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

class OutputBuffer {
 public:
  void put(char c) {
    if (pos_ == data_.size()) {
      data_.push_back(c);
    } else {
      data_[pos_] = c;
    }
    ++pos_;
  }
  void put(const char* s, size_t n) {
    if (pos_ == data_.size()) {
      data_.append(s, n);
    } else {
      data_.replace(pos_, std::min(n, data_.size() - pos_), s, n);
    }
    pos_ += n;
  }
  void put(const char* s) { put(s, std::strlen(s)); }
  void put(const std::string& s) { put(s.data(), s.size()); }

  size_t tell() const { return pos_; }
  void seek(size_t p) { pos_ = p <= data_.size() ? p : data_.size(); }
  // Drops everything from the write position on.
  void truncate() { data_.resize(pos_); }
  const std::string& bytes() const { return data_; }

 private:
  std::string data_;
  size_t pos_ = 0;
};
