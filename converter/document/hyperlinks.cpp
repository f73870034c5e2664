#include "document/hyperlinks.h"

#include <string_view>

#include "config/fonts.h"
#include "conversion.h"
#include "core/current_input.h"
#include "core/messages.h"
#include "core/readers.h"
#include "core/scanner.h"
#include "core/text.h"
#include "core/utf8.h"
#include "document/paragraphs.h"

namespace {

// An address as the url package reads it: every character stands for itself
// (_ # % & ~ and the backslash too), braces nest, and blanks and line ends
// are dropped.  The argument is braced or, as with \verb, stands between two
// equal characters (\url|...|).  A blank line ends an argument left open, as
// it ends LaTeX's reading of it, so that a lost brace cannot swallow the rest
// of the document; `paragraph_after` then says that the empty line ends the
// paragraph after the link.  A delimited argument left open ends, in the
// same way, at a } that would close a group opened before it (a \url[...]
// in a footnote), which is given back to close that group.
std::string ReadAddress(Conversion& q, bool& paragraph_after) {
  std::string address;
  const int line = static_cast<int>(q.linenumber);
  const int open = ReadCounted(q);
  if (open == kEnd) return address;
  const int close = open == '{' ? '}' : open;
  int depth = 1;
  bool after_line_end = open == '\n';
  for (;;) {
    const int c = ReadCounted(q);
    if (c == kEnd || (c == '\n' && after_line_end)) {
      warning(q, StrFormat("address at line %d not closed before %s, ended there", line,
                           c == kEnd ? "the end of the input" : "an empty line"),
              "address not closed", "url");
      paragraph_after = c == '\n';
      return address;
    }
    if (open != '{' && c == '}' && depth == 1) {
      q.fTex.unget();
      warning(q, StrFormat("address at line %d not closed before the } of its group, ended there", line),
              "address not closed", "url");
      return address;
    }
    // Blanks after a line end keep waiting for the line end of an empty line.
    after_line_end = c == '\n' || (after_line_end && (c == ' ' || c == '\t'));
    if (c == '{') ++depth;
    if (open != '{' && c == '}') --depth;
    if (c == close && (open != '{' || --depth == 0)) return address;
    if (c != ' ' && c != '\n' && c != '\t') address += static_cast<char>(c);
  }
}

// The address as text of the RTF: the RTF's own special characters escaped,
// characters above ASCII written as the scanner writes them (UTF-8 input) or
// as the byte they are, control bytes dropped.
std::string AddressAsText(Conversion& q, const std::string& address) {
  std::string out;
  out.reserve(address.size());
  for (size_t i = 0; i < address.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (c < 0x20 || c == 0x7f) continue;
    if (c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += '\\';
      out += static_cast<char>(c);
      continue;
    }
    if (q.InputUTF8) {
      const Utf8Char u = DecodeUtf8(std::string_view(address).substr(i));
      out += u.valid ? RtfOfCharacter(u.code) : std::string("?");
      i += u.length - 1;
    } else {
      out += StrFormat("\\'%02x", c);
    }
  }
  return out;
}

// The address as the field instruction quotes it: every character that could
// end the quotes, start an RTF control word or group, or is no URL character
// at all is percent-encoded, which every reader of a URL decodes.
std::string AddressInField(const std::string& address) {
  std::string out;
  out.reserve(address.size());
  for (char ch : address) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '{' || c == '}') {
      out += StrFormat("%%%02X", c);
    } else {
      out += ch;
    }
  }
  return out;
}

// The address as \url shows it: in the typewriter font.
void PutShownAddress(Conversion& q, const std::string& address) {
  q.fRtf.put_pieces("{\\f", GetTexFontNumber(q, "Typewriter"), " ");
  q.fRtf.put(AddressAsText(q, address));
  q.fRtf.put('}');
}

void OpenField(Conversion& q, const std::string& address) {
  q.fRtf.put("{\\field{\\*\\fldinst HYPERLINK \"");
  q.fRtf.put(AddressInField(address));
  q.fRtf.put("\"}{\\fldrslt ");
}

void CloseField(Conversion& q) { q.fRtf.put("}}"); }

}  // namespace

void CmdLink(Conversion& q, int code) {
  if (code == kLinkHref) {
    std::string options;  // hyperref's link options; the RTF link has none
    const int c = ReadRequired(q);
    q.fTex.unget();
    if (c == '[') GetOptParam(q, options, 999);
  }
  bool paragraph_after = false;
  const std::string address = ReadAddress(q, paragraph_after);
  if (code == kLinkNoLink) {
    PutShownAddress(q, address);
  } else {
    OpenField(q, address);
    if (code == kLinkHref && !paragraph_after) {
      SpareText text(q);
      GetParam(q, *text, 4095);
      ConvertString(q, *text);
    } else {
      PutShownAddress(q, address);
    }
    CloseField(q);
  }
  if (paragraph_after) CmdPar(q, 0);
}
