#include "document/include.h"

#include "characters/document_language.h"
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

}  // namespace

HeldInput::HeldInput(CoreState& q, size_t bytes) : q_(q), bytes_(bytes) { q_.InputBytesHeld += bytes_; }
HeldInput::~HeldInput() { q_.InputBytesHeld -= bytes_; }

// The files being read at once (the main input and the chain of includes
// down to this one) stay within the input size limit together, so a file
// that includes itself cannot multiply it.  The RTF file would replace an
// included file it stood for, so that ends the run before anything is
// written.  An include must be a regular file: a FIFO would wait for a
// writer, a device could read without end; one is refused with a message
// (when not `fatal` a warning, `refused` set, and the file is skipped).
bool ReadIncludedFile(Conversion& q, const std::string& filename, const std::string& shown, std::string& text,
                      bool fatal, int& reason, bool& refused) {
  const LatexInput input =
      ReadLatexFile(filename, kInputSizeLimit - q.InputBytesHeld, text, FileKinds::kRegularOnly);
  if (input.read.status == BoundedRead::kTooLarge) {
    error(q, StrFormat("Include file %s makes the input larger than %s", shown.c_str(),
                       kInputSizeLimitText));
  }
  if (input.read.status == BoundedRead::kNotRegular) {
    const std::string problem = StrFormat("Include file %s is not a regular file", shown.c_str());
    if (fatal) error(q, problem);
    warning(q, StrFormat("%s (line %d), skipped", problem.c_str(), static_cast<int>(q.linenumber)),
            "include file skipped", shown);
    refused = true;
    return false;
  }
  if (input.read.status == BoundedRead::kFailed) {
    reason = input.read.error;
    if (fatal) error(q, StrFormat("Cannot open include file: %s%s", shown.c_str(), Reason(reason).c_str()));
    return false;
  }
  if (IsSameRegularFile(input.read.identity, q.RtfIdentity)) {
    DiscardRtf(q);
    error(q, StrFormat("Include file %s is the RTF-file itself", shown.c_str()));
  }
  WarnDroppedNuls(q, shown, input.nul_bytes);
  return true;
}

namespace {

// Under -k a file that cannot be read is looked for as LaTeX looks for it,
// with ".tex" appended also to a name that holds a point; one not found at
// all (often a file that the author's build writes) is skipped.
bool ReadIncludedOrSkip(Conversion& q, std::string& filename, std::string& shown, std::string& text) {
  // A file that cannot be read ends the run, but under -k it is skipped.
  int reason = 0;
  bool refused = false;
  if (ReadIncludedFile(q, filename, shown, text, !q.KeepGoing, reason, refused)) return true;
  if (refused) return false;
  const std::string with_tex = filename + ".tex";
  const std::string with_tex_shown = EscapeControlBytes(with_tex);
  int reason_with_tex = 0;
  if (ReadIncludedFile(q, with_tex, with_tex_shown, text, false, reason_with_tex, refused)) {
    filename = with_tex;
    shown = with_tex_shown;
    return true;
  }
  if (refused) return false;
  warning(q, StrFormat("include file %s at line %d cannot be read%s, skipped", shown.c_str(),
                       static_cast<int>(q.linenumber), Reason(reason).c_str()),
          "include file skipped", shown);
  return false;
}

// Converts a whole file in place of the input, with its own name and lines.
void ConvertIncludedFile(Conversion& q, std::string filename) {
  std::string shown = EscapeControlBytes(filename);
  std::string text;
  if (!ReadIncludedOrSkip(q, filename, shown, text)) return;
  ConvertFileText(q, std::move(text), shown);
}

}  // namespace

void ConvertFileText(Conversion& q, std::string text, const std::string& shown) {
  const TextEncoding encoding = PrepareInputText(q, text, shown);
  HeldInput held(q, text.size());
  ScopedInput file(q, std::move(text), shown);
  UseEncoding(q, encoding);
  // The run of the file pushes a pair on the level stack that nothing pops
  // when the file ends; left there, every include would take one pair, and
  // some 74 includes in a row would fill the stack.  The file leaves the
  // stack as it found it.
  const int stack_top = q.top;
  ++q.BracketLevel;
  q.fRtf.put('{');
  Convert(q);
  q.fRtf.put('}');
  --q.BracketLevel;
  if (q.top > stack_top) q.top = stack_top;
}

void CmdInclude(Conversion& q, int) {
  std::string filename;
  GetInputParam(q, filename, 99);
  if (IncludeGermanStyle(q, filename)) return;
  if (filename.empty()) {
    if (!q.KeepGoing) error(q, StrFormat("Invalid filename after \\include: %s", filename.c_str()));
    warning(q, StrFormat("\\include or \\input without a file name at line %d skipped",
                         static_cast<int>(q.linenumber)),
            "include file skipped", "");
    return;
  }
  if (filename.find('.') == std::string::npos) filename += ".tex";
  ConvertIncludedFile(q, filename);
}
