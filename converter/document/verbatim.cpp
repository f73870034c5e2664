#include "document/verbatim.h"

#include "characters/document_language.h"
#include "characters/font_state.h"
#include "console_text.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/files.h"
#include "core/latex_input.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"

namespace {

void WriteVerbatim(OutputBuffer& f, char c, int outrtf) {
  if (outrtf) {
    if (c == '\\' || c == '{' || c == '}') f.put('\\');
    if (c == '\n') f.put("\\par");
  }
  f.put(c);
}

// Whether c is the next character of the end text after `i` matched ones.  A
// blank never continues a match that has begun.
bool ContinuesMatch(const std::string& endstring, size_t i, int c) {
  return c == static_cast<unsigned char>(endstring[i]) && (i == 0 || c != ' ');
}

// The longest start of the end text, shorter than `i`, that the first `i`
// characters of it end with: how much of a broken match may still count.
size_t LongestRestart(const std::string& endstring, size_t i) {
  for (size_t k = i - 1; k > 0; --k) {
    if (endstring.compare(0, k, endstring, i - k, k) == 0) return k;
  }
  return 0;
}

// A name that asks for the German style switches German mode on instead of
// being read.
bool IncludeGermanStyle(Conversion& q, const std::string& name) {
  if (name.find("german.sty") == std::string::npos) return false;
  q.cls.GermanMode = 1;
  NoteLanguageOptions(q, "german");
  Message(q, "GermanMode = TRUE - 2");
  PushEnvironment(q, kLevelGerman);
  return true;
}

// Counts an included file's text among the input held while it is read.
class HeldInput {
 public:
  HeldInput(CoreState& q, size_t bytes) : q_(q), bytes_(bytes) { q_.InputBytesHeld += bytes_; }
  ~HeldInput() { q_.InputBytesHeld -= bytes_; }
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;

 private:
  CoreState& q_;
  size_t bytes_;
};

// Reads an included file whole.  The files being read at once (the main
// input and the chain of includes down to this one) stay within the input
// size limit together, so a file that includes itself cannot multiply it.
// The RTF file would replace an included file it stood for, so that ends the
// run before anything is written.
std::string ReadIncludedFile(Conversion& q, const std::string& filename, const std::string& shown) {
  std::string text;
  const LatexInput input = ReadLatexFile(filename, kInputSizeLimit - q.InputBytesHeld, text);
  if (input.read.status == BoundedRead::kTooLarge) {
    error(q, StrFormat("Include file %s makes the input larger than %s", shown.c_str(),
                       kInputSizeLimitText));
  }
  if (input.read.status == BoundedRead::kFailed) {
    error(q, StrFormat("Cannot open include file: %s", shown.c_str()));
  }
  if (IsSameRegularFile(input.read.identity, q.RtfIdentity)) {
    DiscardRtf(q);
    error(q, StrFormat("Include file %s is the RTF-file itself", shown.c_str()));
  }
  WarnDroppedNuls(q, shown, input.nul_bytes);
  return text;
}

// Converts a whole file in place of the input, with its own name and lines.
void ConvertIncludedFile(Conversion& q, const std::string& filename) {
  const std::string shown = EscapeControlBytes(filename);
  std::string text = ReadIncludedFile(q, filename, shown);
  HeldInput held(q, text.size());
  ScopedInput file(q, std::move(text), shown);
  ++q.BracketLevel;
  q.fRtf.put('{');
  Convert(q);
  q.fRtf.put('}');
  --q.BracketLevel;
}

}  // namespace

void OutVerbatim(CoreState& q, OutputBuffer& f, const std::string& endstring, int outrtf) {
  if (endstring.empty()) return;
  size_t i = 0;  // characters of the end text matched so far, held back
  for (;;) {
    const int c = ReadRequiredCounted(q);
    // A character that breaks a part-way match may still continue a shorter
    // start of the end text, or begin it anew: the held-back characters that
    // can no longer belong to a match are text.
    while (i > 0 && !ContinuesMatch(endstring, i, c)) {
      const size_t kept = LongestRestart(endstring, i);
      for (size_t k = 0; k < i - kept; ++k) WriteVerbatim(f, endstring[k], outrtf);
      i = kept;
    }
    if (ContinuesMatch(endstring, i, c)) {
      if (c != ' ') ++i;
      if (i == endstring.size()) return;
      continue;
    }
    WriteVerbatim(f, static_cast<char>(c), outrtf);
  }
}

void CmdVerb(Conversion& q, int) {
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, 4);
  const int delimiter = ReadRequired(q);
  if (delimiter != '|' && delimiter != '"') error(q, StrFormat("\\verb%c illegal", delimiter));
  OutVerbatim(q, q.fRtf, std::string(1, static_cast<char>(delimiter)), 1);
  PopEnvironment(q, kLevelGroup);
}

void CmdVerbatim(Conversion& q, int code) {
  // The body is consumed up to its \end{verbatim}; a stray \end{verbatim}
  // has nothing to close.
  if (!(code & kBeginFlag)) return;
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, 4);
  OutVerbatim(q, q.fRtf, "\\end{verbatim}", 1);
  PopEnvironment(q, kLevelGroup);
}

void CmdInclude(Conversion& q, int) {
  std::string filename;
  GetInputParam(q, filename, 99);
  if (IncludeGermanStyle(q, filename)) return;
  if (filename.empty()) error(q, StrFormat("Invalid filename after \\include: %s", filename.c_str()));
  if (filename.find('.') == std::string::npos) filename += ".tex";
  ConvertIncludedFile(q, filename);
}
