#include "console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string text;
  std::string shown;
};

TEST(EscapeControlBytes, ShowsControlBytesAsHexAndKeepsTheRest) {
  const EscapeCase cases[] = {
      {"", ""},
      {"paper.tex", "paper.tex"},
      {"\x1b[2J", "\\x1b[2J"},                    // clear screen
      {"a\nb", "a\\x0ab"},                        // a line feed cannot start a line
      {"cr\r", "cr\\x0d"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x7f", "\\x7f"},                          // DEL
      {"\x1f ~", "\\x1f ~"},                      // the last control byte, the first and last plain
      {"tab\there", "tab\there"},                 // tabs stay
      {"back\\slash", "back\\slash"},             // no escaping of the escape
      {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},   // 8-bit bytes and UTF-8 stay
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(EscapeControlBytes(c.text), c.shown) << c.shown;
}

}  // namespace
