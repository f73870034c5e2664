/*
 * Gathers stream output in a 64 KiB buffer and hands it to the ReplacementFile when the buffer
 * fills or the stream is flushed.
 */
#include "replacement_stream.h"

namespace {

const std::size_t kBufferSize = 1 << 16;

}  // namespace

ReplacementStreamBuf::ReplacementStreamBuf(ReplacementFile& file)
    : file_(file), buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool ReplacementStreamBuf::Drain() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Resets only the pointers: the bytes stay for Write, and their count was taken first.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return file_.Write(buffer_.data(), pending) == 0;
}

ReplacementStreamBuf::int_type ReplacementStreamBuf::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int ReplacementStreamBuf::sync() { return Drain() ? 0 : -1; }
