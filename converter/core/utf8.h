// UTF-8 input (-C UTF-8, and under -k an input file that is valid UTF-8):
// reading one character from its bytes, and the RTF text that writes it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/output.h"

// What the bytes at the start of a text hold: a character of `length`
// bytes, or a broken sequence of `length` bytes (then `code` is 0).  The
// text must not be empty.  A broken sequence is as long as it went right:
// a lead byte and the continuation bytes that fit it, so the byte that
// broke it starts what follows.
struct Utf8Char {
  uint32_t code;
  size_t length;
  bool valid;
};
Utf8Char DecodeUtf8(std::string_view text);

// Whether every byte of the text belongs to a valid UTF-8 character.
bool IsValidUtf8(std::string_view text);
// Whether the text holds a byte of 128 or above.
bool HasEightBitBytes(std::string_view text);
// Where the first byte of 128 or above lies at or after `from`; the text's
// size when there is none.
size_t FirstEightBitByte(std::string_view text, size_t from);

// The character of a byte of 128 or above in the Windows Latin-1 code page,
// which files called Latin-1 (ISO 8859-1) are written in; 0 for the five
// bytes the code page leaves free.
uint32_t Windows1252Code(int byte);

// The byte order mark a UTF-8 file may begin with.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The RTF text of a character above ASCII: the \'xx escape of the Windows
// Latin-1 code page the prologue declares where that code page holds it,
// else \uN? with N the signed 16-bit value RTF expects (a surrogate pair of
// two for a character above U+FFFF), `?` standing in for readers without
// Unicode.
std::string RtfOfCharacter(uint32_t code);
// The same written straight to the output, `fallback` standing in for
// readers without Unicode where \uN is written.
void PutRtfCharacter(OutputBuffer& out, uint32_t code, char fallback = '?');
