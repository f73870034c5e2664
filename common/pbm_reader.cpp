#include "pbm_reader.h"

#include <climits>

namespace {

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// A read position in the bytes; a read past the end gives -1.
struct Reader {
  std::string_view b;
  std::size_t p = 0;
  int Peek() const { return p < b.size() ? static_cast<unsigned char>(b[p]) : -1; }
  int Get() { return p < b.size() ? static_cast<unsigned char>(b[p++]) : -1; }
  // Skips up to and including the next line feed; false at the end.
  bool SkipLine() {
    while (p < b.size()) {
      if (b[p++] == '\n') return true;
    }
    return false;
  }
  // White space and comments, which may stand between the fields.
  void SkipSpaceAndComments() {
    for (int c = Peek(); IsSpace(c) || c == '#'; c = Peek()) {
      if (c == '#') {
        SkipLine();
      } else {
        ++p;
      }
    }
  }
};

// A decimal integer as "%d" reads it: a sign and digits (the white space
// before it is skipped by the caller).  A sign without digits is used up, as
// by scanf.
bool ReadDecimal(Reader& r, int& value) {
  bool negative = false;
  if (r.Peek() == '+' || r.Peek() == '-') negative = r.Get() == '-';
  if (!IsDigit(r.Peek())) return false;
  long long magnitude = 0;
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  while (IsDigit(r.Peek())) {
    magnitude = magnitude * 10 + (r.Get() - '0');
    if (magnitude > limit) magnitude = limit;
  }
  const long long v = negative ? -magnitude : magnitude;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

// A word after the magic number on its line (some tools name themselves
// there) is not read: the size follows on a later line.
void SkipWordsOnMagicLine(Reader& r) {
  std::size_t at = r.p;
  while (at < r.b.size() && (r.b[at] == ' ' || r.b[at] == '\t')) ++at;
  if (at >= r.b.size()) return;
  const int c = static_cast<unsigned char>(r.b[at]);
  if (IsSpace(c) || c == '#' || c == '+' || c == '-' || IsDigit(c)) return;
  r.SkipLine();
}

}  // namespace

bool IsPbmMagic(std::string_view bytes) {
  return bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '4' || bytes[1] == '1');
}

PbmHeader ReadPbmHeader(std::string_view bytes) {
  PbmHeader h;
  Reader r{bytes};
  const int first = r.Get();
  const int second = r.Get();
  if (first >= 0) h.magic[0] = static_cast<char>(first);
  if (second >= 0) h.magic[1] = static_cast<char>(second);
  if (first != 'P') {
    h.fault = PbmHeader::kNotPnm;
    return h;
  }
  if (second != '4' && second != '1') {
    h.fault = PbmHeader::kNotBitmap;
    return h;
  }
  h.plain = second == '1';
  SkipWordsOnMagicLine(r);
  int width = 0;
  int height = 0;
  r.SkipSpaceAndComments();
  bool sized = ReadDecimal(r, width);
  if (sized) {
    r.SkipSpaceAndComments();
    sized = ReadDecimal(r, height);
  }
  if (!sized) {
    h.fault = PbmHeader::kNoSize;
    return h;
  }
  h.width = width;
  h.height = height;
  if (width < 0 || height < 0 || width > kLargestPbmSide || height > kLargestPbmSide) {
    h.fault = PbmHeader::kSizeOutOfRange;
    return h;
  }
  // The plain raster is digits among white space, so it may start on the
  // height's line; the raw one starts after that line.
  const bool started = h.plain ? r.Peek() >= 0 : r.SkipLine();
  if (!started) {
    h.fault = PbmHeader::kNoRaster;
    return h;
  }
  h.raster = r.p;
  return h;
}

std::string PbmFaultText(const PbmHeader& header, const std::string& name) {
  switch (header.fault) {
    case PbmHeader::kNone: return "";
    case PbmHeader::kNotPnm: return "input file is not a PNM file";
    case PbmHeader::kNotBitmap: return "only PBM one bit/pixel format accepted";
    case PbmHeader::kNoSize: return "No image size in image file " + name;
    case PbmHeader::kSizeOutOfRange:
      return "Image size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
             " out of range 0 to " + std::to_string(kLargestPbmSide);
    case PbmHeader::kNoRaster: return "End of input file found before image text";
  }
  return "";
}

std::size_t PbmRowBytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

std::size_t PbmRasterBytesNeeded(const PbmHeader& header) {
  return PbmRowBytes(header.width) * static_cast<std::size_t>(header.height);
}

namespace {

// Packs the digits of a plain raster into raw rows, as far as they go, and
// returns how many there were.  Memory grows with the digits read, never
// with the declared size alone.
long long PackPlainRaster(Reader& r, const PbmHeader& h, std::string& raw) {
  const long long pixels = static_cast<long long>(h.width) * h.height;
  const std::size_t row_bytes = PbmRowBytes(h.width);
  raw.clear();
  long long done = 0;
  int x = 0;
  while (done < pixels) {
    r.SkipSpaceAndComments();
    const int c = r.Get();
    if (c != '0' && c != '1') break;
    if (x == 0) raw.append(row_bytes, '\0');
    if (c == '1') raw[raw.size() - row_bytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    ++done;
    if (++x == h.width) x = 0;
  }
  // A row cut short keeps only the bytes its pixels reach.
  if (x > 0) raw.resize(raw.size() - row_bytes + PbmRowBytes(x));
  return done;
}

}  // namespace

PbmRaster ReadPbmRaster(std::string_view bytes, const PbmHeader& header, std::string& storage) {
  PbmRaster raster;
  if (header.fault != PbmHeader::kNone) return raster;
  if (header.plain) {
    Reader r{bytes, header.raster};
    raster.pixels = PackPlainRaster(r, header, storage);
    raster.rows = storage;
    return raster;
  }
  const std::size_t needed = PbmRasterBytesNeeded(header);
  const std::size_t row_bytes = PbmRowBytes(header.width);
  raster.rows = bytes.substr(header.raster);
  if (raster.rows.size() > needed) raster.rows = raster.rows.substr(0, needed);
  if (row_bytes == 0) return raster;  // no pixel in any row
  const std::size_t full_rows = raster.rows.size() / row_bytes;
  const std::size_t part_bytes = raster.rows.size() % row_bytes;
  raster.pixels = static_cast<long long>(full_rows) * header.width + static_cast<long long>(part_bytes) * 8;
  return raster;
}
