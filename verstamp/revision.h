// The revision number of the version line: read from its text, raised, and
// written back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Reads the revision from the first 8 characters of `text` as a decimal
// number.  Blanks are ignored, an all-blank field is 0, and digits without a
// decimal point carry six implied decimals ("101" is 0.000101).  An exponent
// may follow (1.5E1, 1.5D1 or 1.5+1).  Returns nothing when the field is not
// a number.
std::optional<float> ReadRevision(std::string_view text);

// The revision right-aligned in 8 characters with two decimals, blanks
// removed: 1.02 gives "1.02".  Returns nothing when the number does not fit
// the 8 characters (or is not finite).
std::optional<std::string> FormatRevision(float revision);
