/*
 * Writes bytes as hexadecimal digits, high half first, reserving the room before the loop.
 */
#include "hex_text.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";

void PutByte(std::string& out, char byte) {
  const auto b = static_cast<unsigned char>(byte);
  out += kDigits[b >> 4];
  out += kDigits[b & 15];
}

}  // namespace

void AppendHex(std::string& out, std::string_view bytes) {
  out.reserve(out.size() + bytes.size() * 2);
  for (const char byte : bytes) PutByte(out, byte);
}

void AppendHexLines(std::string& out, std::string_view bytes, size_t per_line) {
  // per_line must not be 0, since it divides here and in the loop.
  out.reserve(out.size() + bytes.size() * 2 + bytes.size() / per_line + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    PutByte(out, bytes[i]);
    // Five bytes at two per line give lines of 2, 2 and 1.
    if ((i + 1) % per_line == 0 || i + 1 == bytes.size()) out += '\n';
  }
}
