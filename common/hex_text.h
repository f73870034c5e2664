// Bytes as the hexadecimal text that RTF pictures hold: two lowercase digits
// a byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Appends `bytes` as two lowercase hexadecimal digits each.
void AppendHex(std::string& out, std::string_view bytes);

// The same, `per_line` bytes to a line, each line ended by a line feed.
void AppendHexLines(std::string& out, std::string_view bytes, size_t per_line);
