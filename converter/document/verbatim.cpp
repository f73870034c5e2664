#include "document/verbatim.h"

#include "characters/font_state.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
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

// A name that asks for the German style switches German mode on instead of
// being read.
bool IncludeGermanStyle(Conversion& q, const std::string& name) {
  if (name.find("german.sty") == std::string::npos) return false;
  q.cls.GermanMode = 1;
  Message(q, "GermanMode = TRUE - 2");
  PushEnvironment(q, kLevelGerman);
  return true;
}

// Converts a whole file in place of the input, with its own name and lines.
void ConvertIncludedFile(Conversion& q, const std::string& filename) {
  std::string text;
  if (!ReadTextFile(filename, text)) error(q, StrFormat("Cannot open include file: %s", filename.c_str()));
  ScopedInput file(q, std::move(text), filename);
  ++q.BracketLevel;
  q.fRtf.put('{');
  Convert(q);
  q.fRtf.put('}');
  --q.BracketLevel;
}

}  // namespace

void OutVerbatim(CoreState& q, OutputBuffer& f, const std::string& endstring, int outrtf) {
  if (endstring.empty()) return;
  size_t i = 0;
  for (;;) {
    const int c = ReadRequiredCounted(q);
    if (c == static_cast<unsigned char>(endstring[i]) && (i == 0 || c != ' ')) {
      if (c != ' ') ++i;
      if (i == endstring.size()) return;
      continue;
    }
    // The held-back start of the end text was text after all.
    for (size_t k = 0; k < i; ++k) WriteVerbatim(f, endstring[k], outrtf);
    i = 0;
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
