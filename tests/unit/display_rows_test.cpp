// The rows of an amsmath display read ahead from its source, and the source
// without its labels for the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/display_rows.h"

namespace {

// Each row written as its labels joined by commas, "-" for a row without a
// number and "=tag" for its tag: "a,b" "-" "=A:t".
std::vector<std::string> Rows(const std::string& body) {
  std::vector<std::string> out;
  for (const DisplayRow& row : ScanDisplayRows(body)) {
    std::string text = row.numbered ? "" : "-";
    if (!row.tag.empty()) text += "=" + row.tag + ":";
    for (size_t i = 0; i < row.labels.size(); ++i) text += (i > 0 ? "," : "") + row.labels[i];
    out.push_back(text);
  }
  return out;
}

TEST(ScanDisplayRows, SplitsAtTopLevelLineBreaksOnly) {
  struct Case {
    const char* body;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {""}},
      {"a&=b\\label{x}", {"x"}},
      {"a\\label{x}\\\\ b\\label{y}\\label{z}", {"x", "y,z"}},
      // A \\ inside braces, a comment or a control symbol splits nothing.
      {"\\text{a\\\\b} % c \\\\ d\n\\{ e", {""}},
      {"a \\nonumber\\\\ b\\notag \\\\ c", {"-", "-", ""}},
      {"a\\tag{A}\\label{t}\\\\ b\\tag*{B}", {"=A:t", "=B:"}},
      // A closing \\ opens no row; one before more text does.
      {"a\\\\ b\\\\ \n", {"", ""}},
      {"a\\\\ b\\\\ c", {"", "", ""}},
      // A longer control word is not \label; a label left open takes the rest.
      {"\\labelx{a}\\\\ \\label {b", {"", "b"}},
      {"}}\\\\{", {"", ""}},
      // An \intertext ends a row that no \\ ended, and its text splits nothing;
      // after a \\ (and a comment) it opens no row.
      {"a\\label{x}\n\\intertext{so $y$ \\\\ z} b\\label{y}", {"x", "y"}},
      {"a\\\\ % c\n\\intertext{so} b\\nonumber", {"", "-"}},
      // A tag shows its formula's symbols as their characters.
      {"a\\tag{$\\star$}\\\\ b\\tag*{$\\dagger$~1\\,a}", {"=\u22C6:", "=\u2020 1 a:"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(c.body), c.rows) << c.body;
}

TEST(WithoutLabels, DropsEveryLabelAndKeepsTheRest) {
  EXPECT_EQ(WithoutLabels("a&=b\\label{x}\\\\ c\\label {y{z}}d"), "a&=b\\\\ cd");
  EXPECT_EQ(WithoutLabels("\\labelx \\\\label{q} \\alpha\\"), "\\labelx \\\\label{q} \\alpha\\");
  EXPECT_EQ(WithoutLabels("\\label{open"), "");
}

}  // namespace
