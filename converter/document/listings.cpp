#include "document/listings.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "characters/font_state.h"
#include "console_text.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/environments.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/text.h"
#include "document/include.h"
#include "document/paragraphs.h"
#include "document/verbatim.h"
#include "file_identity.h"

namespace {

// The number an option of the comma-separated list gives (firstline=3), or
// `otherwise` where the list does not give it.
long OptionNumber(const std::string& options, const std::string& key, long otherwise) {
  size_t at = 0;
  for (;;) {
    const size_t comma = options.find(',', at);
    const std::string item = options.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const size_t equals = item.find('=');
    if (equals != std::string::npos && TrimmedBlanks(item.substr(0, equals)) == key) {
      const std::string value = TrimmedBlanks(item.substr(equals + 1));
      char* end = nullptr;
      const long number = std::strtol(value.c_str(), &end, 10);
      if (end != value.c_str() && *end == '\0') return number;
    }
    if (comma == std::string::npos) return otherwise;
    at = comma + 1;
  }
}

// The lines first to last (counted from 1) of a text, each with its line end.
std::string Lines(const std::string& text, long first, long last) {
  size_t begin = 0;
  for (long line = 1; line < first && begin < text.size(); ++line) {
    const size_t end = text.find('\n', begin);
    begin = end == std::string::npos ? text.size() : end + 1;
  }
  size_t end = begin;
  for (long line = first < 1 ? 1 : first; line <= last && end < text.size(); ++line) {
    const size_t next = text.find('\n', end);
    end = next == std::string::npos ? text.size() : next + 1;
  }
  return text.substr(begin, end - begin);
}

// The file a listing names: the name as written, else with ".tex" where it
// has no extension, as LaTeX looks for it.  Only a regular file is read: a
// FIFO or a device could hold the run forever.
bool ReadListedFile(Conversion& q, const std::string& name, std::string& text, std::string& shown) {
  std::string path = name;
  if (!IdentityOfPath(path) && name.find('.') == std::string::npos) path += ".tex";
  shown = EscapeControlBytes(path);
  const auto identity = IdentityOfPath(path);
  std::string why;
  int reason = 0;
  bool refused = false;
  if (identity && !identity->regular) {
    why = "is no regular file";
  } else if (!identity || !ReadIncludedFile(q, path, shown, text, false, reason, refused)) {
    if (refused) return false;
    why = "cannot be read" + Reason(identity ? reason : ENOENT);
  }
  if (why.empty()) return true;
  warning(q, StrFormat("file listing %s at line %d %s, skipped", EscapeControlBytes(name).c_str(),
                       static_cast<int>(q.linenumber), why.c_str()),
          "file listing skipped", shown);
  return false;
}

// The file's text in the typewriter font, its lines paragraphs, in a block
// of its own.
void WriteListing(Conversion& q, std::string text, const std::string& shown) {
  const TextEncoding encoding = PrepareInputText(q, text, shown);
  const bool ends_with_line_end = !text.empty() && text.back() == '\n';
  DoParCmd(q);
  PushEnvironment(q, kLevelGroup);
  CmdSetFont(q, kFontTypewriter);
  {
    HeldInput held(q, text.size());
    ScopedInput file(q, std::move(text), shown);
    UseEncoding(q, encoding);
    OutVerbatimToEndOfInput(q, q.fRtf);
  }
  if (!ends_with_line_end) q.fRtf.put("\\par\n");
  PopEnvironment(q, kLevelGroup);
  q.ParDone = 1;
  q.IgnoreSpaces = 1;
}

}  // namespace

void CmdFileListing(Conversion& q, int code) {
  if (code == kVerbatimInput || code == kFancyVerbatimInput) {
    const int c = q.fTex.get();  // the starred forms show blanks as blanks here too
    if (c != '*' && c != kEnd) q.fTex.unget();
  }
  std::string options;
  if (code != kVerbatimInput) GetOptParam(q, options, 1 << 20);
  std::string name;
  GetParam(q, name, 1 << 20);
  name = TrimmedBlanks(name);
  std::string text;
  std::string shown;
  if (!ReadListedFile(q, name, text, shown)) return;
  if (q.bInDocument != 1) return;  // as all text, nothing before the document
  const long first = OptionNumber(options, "firstline", 1);
  const long last = OptionNumber(options, "lastline", -1);
  if (first > 1 || last >= 0) text = Lines(text, first, last < 0 ? static_cast<long>(text.size()) + 1 : last);
  WriteListing(q, std::move(text), shown);
}
