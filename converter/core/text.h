// Small text helpers shared by every part of the converter.
#pragma once
#include <cstdarg>
#include <string>

#include "bounded_read.h"

// printf-style formatting into a std::string of any length.
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same over an argument list that the caller has started.
std::string StrFormatList(const char* fmt, va_list arguments);

// The system's words for a failure, for the end of a message: " (No such
// file or directory)" for ENOENT; nothing for 0.
std::string Reason(int error);

// Removes trailing characters whose code is 32 or less (blanks, tabs, line ends,
// control characters), as the configuration readers do with every line.
void TrimTrailingControls(std::string& s);
// `text` without the blanks, tabs and line ends at its two ends.
std::string TrimmedBlanks(const std::string& text);

inline bool IsAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }

// Reads a whole file into memory, turning CR LF into LF as text-mode reading
// does; a lone CR stays.  A file larger than kInputSizeLimit is not read: the
// result says so, and `contents` is then incomplete.
BoundedRead ReadTextFileWithin(const std::string& path, std::string& contents);

// The same; true when the whole file was read.
bool ReadTextFile(const std::string& path, std::string& contents);

// Turns CR LF into LF in place.
void FoldCrLf(std::string& data);
