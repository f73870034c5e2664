#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <unistd.h>

#include "console_text.h"
#include "core/late_output.h"
#include "core/latex_input.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/utf8.h"

int PrepareTex(CoreState& q, const std::string* filename, std::istream& in,
               const std::optional<FileIdentity>& in_file) {
  std::string text;
  const LatexInput input = filename != nullptr ? ReadLatexFile(*filename, kInputSizeLimit, text, FileKinds::kAny)
                                               : ReadLatexStream(in, kInputSizeLimit, text);
  if (input.read.status == BoundedRead::kTooLarge) {
    error(q, StrFormat("LATEX-file %s is larger than %s", q.latexname.c_str(), kInputSizeLimitText));
  }
  if (input.read.status == BoundedRead::kFailed) {
    if (filename == nullptr) error(q, "Error reading LATEX-file stdin" + Reason(input.read.error));
    error(q, StrFormat("Error opening LATEX-file %s%s", EscapeControlBytes(*filename).c_str(),
                       Reason(input.read.error).c_str()));
  }
  WarnDroppedNuls(q, q.latexname, input.nul_bytes);
  q.TexIdentity = filename != nullptr ? input.read.identity : in_file;
  if (filename != nullptr) q.TexPath = *filename;
  q.InputBytesHeld = text.size();
  UseEncoding(q, PrepareInputText(q, text, q.latexname));
  // Running text gives about a third more RTF than LaTeX: room for that up
  // front.  Only the bytes written take memory, and growing beyond it is a
  // remapping, not a copy (OutputBuffer).
  q.fRtf.reserve(text.size() + text.size() / 2 + 4096);
  q.fTex = InputSource(std::move(text));
  return 1;
}

namespace {

// Under -k a carriage return that no line feed follows (the line end of old
// Macintosh files) is a line end too, where the exact rules stop the run.
void ReadLoneCarriageReturnsAsLineEnds(CoreState& q, std::string& text, const std::string& name) {
  long line = 1;
  for (char& c : text) {
    if (c == '\r') {
      warning(q, StrFormat("carriage return at line %ld of %s read as a line end", line, name.c_str()),
              "carriage return read as a line end", name);
      c = '\n';
    }
    if (c == '\n') ++line;
  }
}

}  // namespace

TextEncoding PrepareInputText(CoreState& q, std::string& text, const std::string& name) {
  if (q.KeepGoing && text.find('\r') != std::string::npos) ReadLoneCarriageReturnsAsLineEnds(q, text, name);
  const bool other_code_page = q.Code850 || q.CodeISO;
  bool utf8 = q.CodeUTF8 && !other_code_page;
  const bool guess = !utf8 && !other_code_page && (q.KeepGoing || q.AutoEncoding);
  if (guess && HasEightBitBytes(text)) {
    if (IsValidUtf8(text)) {
      Message(q, StrFormat("%s read as UTF-8", name.c_str()));
      utf8 = true;
    } else if (q.AutoEncoding) {
      Message(q, StrFormat("%s read as Latin-1 (it is no valid UTF-8)", name.c_str()));
      return TextEncoding::kLatin1;
    }
  }
  if (!utf8) return TextEncoding::kAsOptions;
  if (text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) text.erase(0, kUtf8Bom.size());
  return TextEncoding::kUtf8;
}

void UseEncoding(CoreState& q, TextEncoding encoding) {
  q.InputUTF8 = encoding == TextEncoding::kUtf8;
  q.InputLatin1 = encoding == TextEncoding::kLatin1;
}

int PrepareRtf(CoreState& q, const std::string& filename) {
  const bool to_stdout = q.RtfStdout != nullptr;
  const std::string shown = to_stdout ? std::string("stdout") : EscapeControlBytes(filename);
  if (filename.empty() && !to_stdout) error(q, "Error opening RTF-file ");
  // Compared before anything is opened for writing: the RTF written over its
  // own LaTeX source would lose the source.
  q.RtfIdentity = to_stdout ? q.StdoutIdentity : IdentityOfPath(filename);
  if (IsSameRegularFile(q.RtfIdentity, q.TexIdentity)) {
    error(q, StrFormat("RTF-file %s is the LaTeX file itself", shown.c_str()));
  }
  if (!to_stdout) {
    if (const int reason = q.fRtfFile.Open(filename)) {
      error(q, StrFormat("Error opening RTF-file %s%s", shown.c_str(), Reason(reason).c_str()));
    }
  }
  q.RtfFileOpen = true;
  return 1;
}

int CloseTex(CoreState& q) {
  q.fTex = InputSource();
  return 1;
}

namespace {

// The RTF reaches the file in writes of a quarter to one megabyte.  It comes
// in pieces between the texts filled in late (one or more for every footnote
// under target=modern): small pieces are gathered, since a system call for
// each would cost more than the conversion, and large ones go out a megabyte
// at a time, since Linux takes one write of tens of megabytes several times
// slower than the same bytes in pieces of this size.
class GatheredWrites {
 public:
  using Sink = std::function<bool(const char* data, size_t size)>;
  explicit GatheredWrites(Sink write) : write_(std::move(write)) {}
  bool Add(std::string_view piece) {
    if (piece.size() < kGathered) {
      if (gathered_.size() + piece.size() > kGatheredAtMost && !Flush()) return false;
      gathered_.append(piece.data(), piece.size());
      return true;
    }
    if (!Flush()) return false;
    for (size_t at = 0; at < piece.size(); at += kPiece) {
      const size_t n = std::min(kPiece, piece.size() - at);
      if (!write_(piece.data() + at, n)) return false;
    }
    return true;
  }
  bool Flush() {
    const bool ok = gathered_.empty() || write_(gathered_.data(), gathered_.size());
    gathered_.clear();
    return ok;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  static constexpr size_t kGathered = 1 << 16;         // pieces below this are gathered...
  static constexpr size_t kGatheredAtMost = 1 << 18;   // ...into writes of at most this
  Sink write_;
  std::string gathered_;
};

// Writes the collected bytes to standard output; returns 0 or the reason of
// the failed write.
int WriteCollectedToStdout(CoreState& q) {
  std::ostream& out = *q.RtfStdout;
  GatheredWrites writes([&out](const char* data, size_t size) {
    return static_cast<bool>(out.write(data, static_cast<std::streamsize>(size)));
  });
  errno = 0;
  if (WriteFilledOutput(q, [&writes](std::string_view piece) { return writes.Add(piece); })) writes.Flush();
  out.flush();
  if (out.good()) return 0;
  return errno != 0 ? errno : EIO;
}

// Puts the collected bytes in the RTF file's place; the file of that name is
// replaced only when all of them were written.  Returns 0 or the reason of
// the failure.
int WriteCollected(CoreState& q) {
  if (!q.RtfFileOpen) return 0;
  q.RtfFileOpen = false;
  if (q.RtfStdout != nullptr) return WriteCollectedToStdout(q);
  ReplacementFile& file = q.fRtfFile;
  GatheredWrites writes([&file](const char* data, size_t size) { return file.Write(data, size) == 0; });
  if (WriteFilledOutput(q, [&writes](std::string_view piece) { return writes.Add(piece); })) writes.Flush();
  return file.Commit();
}

}  // namespace

int CloseRtf(CoreState& q) {
  q.fRtf.put("}\n");
  const int reason = WriteCollected(q);
  if (reason == 0) return 1;
  warning(q, "error closing RTF-File" + Reason(reason));
  return 0;
}

void FlushPartialRtf(CoreState& q) { WriteCollected(q); }

void DiscardRtf(CoreState& q) {
  q.fRtfFile.Discard();
  q.RtfFileOpen = false;
}

void SaveInitialDir(CoreState& q) {
  char buffer[PATH_MAX];
  q.InitialDir = getcwd(buffer, sizeof buffer) ? buffer : "";
  if (!q.Quiet) q.fStd << "\nInitial directory is " << q.InitialDir;
}

void RestoreInitialDir(CoreState& q) {
  if (q.InitialDir.empty()) return;
  Trace(q, "\ncd %s", q.InitialDir.c_str());
  if (chdir(q.InitialDir.c_str()) != 0) {
    warning(q, StrFormat("cannot return to directory %s%s", q.InitialDir.c_str(), Reason(errno).c_str()));
  }
}
