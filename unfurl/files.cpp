/*
 * Reads sources whole into memory and hands them out line by line; a read error is kept beside the
 * data and surfaces once the lines before it are used up. Output gathers in one buffer, which
 * Flush empties into either the caller's stream or a replacement file that Close commits. Opening
 * a result compares its identity with the source's, so the source must be opened first.
 */
#include "files.h"

#include <cerrno>

namespace {

constexpr size_t kBlock = 1 << 16;

}  // namespace

InputFile InputFile::FromText(std::string text) {
  InputFile file;
  file.data_ = std::move(text);
  return file;
}

int InputFile::Open(const std::string& name, size_t limit, FileKinds kinds) {
  const BoundedRead read = ReadFileBounded(
      name, limit, [this](const char* data, size_t size) { data_.append(data, size); },
      [this](size_t size) { data_.reserve(size); }, kinds);
  identity_ = read.identity;
  switch (read.status) {
    case BoundedRead::kComplete:
      return 0;
    case BoundedRead::kTooLarge:
      data_.clear();
      return kTooLarge;
    case BoundedRead::kNotRegular:
      return kNotRegular;
    case BoundedRead::kFailed:
      break;
  }
  // A file that opened but could not be read (a directory, for one) is read
  // as far as it went; the reader meets the error there.
  if (!identity_ && read.error != EISDIR) return read.error;
  error_ = read.error;
  return 0;
}

int InputFile::Open(std::istream& in, const std::optional<FileIdentity>& identity, size_t limit) {
  const BoundedRead read = ReadStreamBounded(in, limit, [this](const char* data, size_t size) { data_.append(data, size); });
  identity_ = identity;
  switch (read.status) {
    case BoundedRead::kComplete:
      return 0;
    case BoundedRead::kTooLarge:
      data_.clear();
      return kTooLarge;
    case BoundedRead::kNotRegular:  // a stream is never refused for its kind
    case BoundedRead::kFailed:
      break;
  }
  error_ = read.error;
  return 0;
}

InputFile::Read InputFile::ReadLine(std::string& line) {
  if (pos_ >= data_.size()) return error_ != 0 ? Read::kError : Read::kEnd;
  size_t end = data_.find('\n', pos_);
  const bool has_line_feed = end != std::string::npos;
  if (!has_line_feed) end = data_.size();
  size_t length = end - pos_;
  // For "ab\r\n" read from position 0, end is 3 and length drops from 3 to 2, giving "ab". A final
  // line without a line feed keeps its carriage return.
  if (has_line_feed && length > 0 && data_[end - 1] == '\r') --length;
  line.assign(data_, pos_, length);
  // Stepping past the line feed means that text ending in one yields no extra empty line: after
  // "a\n" the position equals the size.
  pos_ = has_line_feed ? end + 1 : end;
  return Read::kLine;
}

int ResultFile::Open(const std::string& name, const InputFile& source) {
  // Compared before anything is written: the result through another name or
  // a link may be the source itself.
  identity_ = IdentityOfPath(name);
  if (IsSameRegularFile(identity_, source.identity())) return kIsTheSource;
  if (const int error = file_.Open(name)) return error;
  open_ = true;
  return 0;
}

int ResultFile::Open(std::ostream& out, const std::optional<FileIdentity>& identity, const InputFile& source) {
  identity_ = identity;
  if (IsSameRegularFile(identity_, source.identity())) return kIsTheSource;
  stream_ = &out;
  open_ = true;
  return 0;
}

bool ResultFile::Is(const InputFile& file) const { return IsSameRegularFile(identity_, file.identity()); }

bool ResultFile::WritePart(std::string_view piece) {
  // written_ never exceeds the limit, so this subtraction cannot wrap, whereas adding the sizes
  // first might overflow.
  if (piece.size() > kInputSizeLimit - written_) return false;
  written_ += piece.size();
  buffer_.append(piece);
  if (buffer_.size() >= kBlock) Flush();
  return true;
}

bool ResultFile::WriteLine(std::string_view line) {
  if (line.size() + 1 > kInputSizeLimit - written_) return false;
  written_ += line.size() + 1;
  buffer_.append(line);
  buffer_ += '\n';
  if (buffer_.size() >= kBlock) Flush();
  return true;
}

void ResultFile::Flush() {
  // Returning before the clear is what keeps the lines in the buffer when no file is open.
  if (!open_) return;
  if (stream_ != nullptr) {
    // A failing stream need not set errno, so it is zeroed first to keep a stale number from being
    // reported; EIO stands in when it stays zero.
    errno = 0;
    if (stream_error_ == 0 && !stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()))) {
      stream_error_ = errno != 0 ? errno : EIO;
    }
  } else {
    file_.Write(buffer_.data(), buffer_.size());
  }
  // Cleared even after a failed write, so the buffer does not keep growing during the rest of the
  // run.
  buffer_.clear();
}

int ResultFile::Close() {
  if (!open_) return 0;
  Flush();
  open_ = false;
  if (stream_ == nullptr) return file_.Commit();
  errno = 0;
  if (stream_error_ == 0 && !stream_->flush()) stream_error_ = errno != 0 ? errno : EIO;
  return stream_error_;
}

void ResultFile::Discard() {
  file_.Discard();
  // A later Close then returns 0 without committing anything.
  open_ = false;
}
