// The source of a formula read ahead from the input, for the formulas that
// are written as native equations: where it ends, its text as UTF-8, and
// the move of the input to its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Conversion;
struct CoreState;

// What a look ahead at a formula's source finds: where it ends (npos when
// it does not, see FindFormulaEnd), whether it stands on its own (see
// SourceIsSelfContained), and whether it holds bytes above ASCII.
struct FormulaSpan {
  size_t end = std::string_view::npos;
  bool self_contained = false;
  bool eight_bit = false;
};
// The three at once, in one pass over the source.
FormulaSpan FindFormulaSource(std::string_view text, size_t from, std::string_view marker);

// Where the formula whose source starts at text[from] ends: the position of
// its end marker ("$", "\\]", "\\end{align}" ...) as TeX finds it, skipping
// comments and escaped characters (\$ ends nothing).  npos when the marker
// does not come, or an empty line comes first (TeX allows no paragraph end
// inside a formula): such a formula is left to the converter's own reading.
size_t FindFormulaEnd(std::string_view text, size_t from, std::string_view marker);

// Whether the source stands on its own: its braces pair up (none closes
// more than it opened) and so do its \begin and \end.  Only such a source
// is read ahead and skipped whole: one that is not is no formula as the
// scanner meets it (a $ that a \catcode made a character, say), and skipping
// it would skip the groups and environments of the text around it.
bool SourceIsSelfContained(std::string_view source);

// The source as UTF-8, from the bytes of the input's encoding: UTF-8 input
// as it is, ISO 8859-1 (-C ISO, or a file that encoding=auto reads as
// Latin-1) byte by byte; false when a byte above ASCII is no character the
// converter reads (code page 850, or 8-bit bytes with no -C), so that the
// formula is written another way.
bool SourceAsUtf8(const CoreState& q, std::string_view source, std::string& utf8);
// The same where the caller knows whether the source has bytes above ASCII:
// `text` is then the source itself (no copy) or `utf8`.
bool SourceAsUtf8(const CoreState& q, std::string_view source, bool eight_bit, std::string& utf8,
                  std::string_view& text);

// Moves the input to `end` (a position in the current input's text, at or
// after the read position), counting the lines it passes.
void SkipInputTo(CoreState& q, size_t end);

// The input line of byte `at` of a source that began on line `first_line`.
int32_t LineInSource(std::string_view source, size_t at, int32_t first_line);
