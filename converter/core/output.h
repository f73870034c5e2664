// The RTF output: bytes collected in memory with a write position.
//
// Tabbing's \kill moves back and rewrites, so the buffer supports tell, seek
// and truncate.  The bytes reach the file at the end of the run, and also when
// a fatal error ends it, so the partial RTF is kept.
//
// The buffer grows by doubling and writes with plain copies: text arrives a
// word at a time, so the cost of one write must stay a few instructions.  A
// short text is copied as two fixed-size pieces that may overlap (the first
// and the last eight bytes of 8 to 16, say), a few moves with no loop and no
// call of memcpy.  The end of the output is the write position or beyond it
// (after a seek back): the writes move only the position, and the end is
// brought up to it where it is asked for.  For the same reason control words
// with numbers are written piece by piece (put_pieces, put_number) instead
// of through the C library's formatted printing, which costs a thousand
// instructions for a "\\fs%d ".
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "large_memory.h"

class OutputBuffer {
 public:
  void put(char c) {
    if (pos_ == capacity_) Grow(1);
    block_.data()[pos_++] = c;
  }
  void put(const char* s, size_t n) {
    if (pos_ + n > capacity_) Grow(n);
    CopySmall(block_.data() + pos_, s, n);
    pos_ += n;
  }
  void put(const char* s) { put(s, std::strlen(s)); }
  void put(const std::string& s) { put(s.data(), s.size()); }
  // The decimal digits of v, with a '-' before a negative one ("%lld").
  void put_number(long long v) {
    if (pos_ + kNumberRoom > capacity_) Grow(kNumberRoom);
    Advance(WriteInteger(block_.data() + pos_, v));
  }
  // Each piece in turn: a text as it stands, a char as that one byte, any
  // other integer in decimal.  put_pieces("\\fs", size, " ") writes what
  // "\\fs%d " formats.  The room for all pieces is made once and the bytes
  // go through one local pointer; a literal's length is known to the
  // compiler, so a control word costs a move or two.
  template <typename... Pieces>
  void put_pieces(const Pieces&... pieces) {
    const size_t room = (RoomFor(pieces) + ...);
    if (pos_ + room > capacity_) Grow(room);
    char* to = block_.data() + pos_;
    ((to = WritePiece(to, pieces)), ...);
    Advance(to);
  }

  // Makes room for n bytes in all at once, so that growing copies nothing.
  void reserve(size_t n) {
    if (n > capacity_) Resize(n);
  }

  size_t tell() const { return pos_; }
  void seek(size_t p) {
    const size_t end = Size();
    size_ = end;
    pos_ = p <= end ? p : end;
  }
  // Drops everything from the write position on.
  void truncate() { size_ = pos_; }
  std::string_view bytes() const { return std::string_view(block_.data(), Size()); }

 private:
  static constexpr size_t kNumberRoom = 20;  // "-9223372036854775808"

  size_t Size() const { return pos_ > size_ ? pos_ : size_; }

  // n bytes from s to `to`: most writes are a control word or a few letters,
  // for which a call of memcpy costs more than the copy.  The fixed sizes
  // become single moves; no byte outside either range is read or written.
  static void CopySmall(char* to, const char* s, size_t n) {
    if (n >= 8) {
      if (n > 16) {
        std::memcpy(to, s, n);
        return;
      }
      std::memcpy(to, s, 8);
      std::memcpy(to + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, s, 4);
      std::memcpy(to + n - 4, s + n - 4, 4);
    } else if (n > 0) {
      to[0] = s[0];
      to[n / 2] = s[n / 2];
      to[n - 1] = s[n - 1];
    }
  }

  // These write a number at `to` and return the end of what they wrote.
  static char* WriteDigits(char* to, unsigned long long v);
  template <typename T>
  static char* WriteInteger(char* to, T v) {
    if constexpr (std::is_signed_v<T>) {
      // The magnitude in unsigned arithmetic, so that the most negative
      // value has one too.
      if (v < 0) {
        *to++ = '-';
        return WriteDigits(to, 0ULL - static_cast<unsigned long long>(v));
      }
    }
    const auto magnitude = static_cast<unsigned long long>(v);
    // Flags and most counts are a single digit.
    if (magnitude < 10) {
      *to = static_cast<char>('0' + magnitude);
      return to + 1;
    }
    return WriteDigits(to, magnitude);
  }

  template <typename T>
  static size_t RoomFor(const T& piece) {
    if constexpr (std::is_same_v<T, char>) {
      return 1;
    } else if constexpr (std::is_integral_v<T>) {
      return kNumberRoom;
    } else {
      return std::string_view(piece).size();
    }
  }
  template <typename T>
  static char* WritePiece(char* to, const T& piece) {
    if constexpr (std::is_same_v<T, char>) {
      *to = piece;
      return to + 1;
    } else if constexpr (std::is_integral_v<T>) {
      return WriteInteger(to, piece);
    } else {
      const std::string_view text(piece);
      std::memcpy(to, text.data(), text.size());
      return to + text.size();
    }
  }
  // The write position moves to `end`.
  void Advance(char* end) { pos_ = static_cast<size_t>(end - block_.data()); }

  // Doubles the room; the new room is left uninitialised, since every byte
  // up to size_ is written before it is read.
  void Grow(size_t n) {
    size_t want = capacity_ * 2;
    if (want < pos_ + n) want = pos_ + n;
    if (want < 4096) want = 4096;
    Resize(want);
  }
  // A large block is moved by remapping its pages (large_memory.h), so
  // that growing a long document's RTF copies nothing and touches no page
  // twice.
  void Resize(size_t want) {
    block_.Resize(want, Size());
    capacity_ = block_.capacity();
  }

  GrowingBlock block_;
  size_t capacity_ = 0;  // the block's, kept beside the positions that are compared with it
  size_t size_ = 0;  // the end of the output as last brought up; the write position may be beyond it
  size_t pos_ = 0;
};
