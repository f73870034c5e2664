// Stored texts are converted in buffers that the conversion keeps: each use
// starts empty, nested uses get buffers of their own, a long text's buffer is
// let go, and converting the stored form leaves it as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/current_input.h"
#include "core/scanner.h"
#include "test_conversion.h"

namespace {

TEST(SpareText, StartsEmptyAndServesAgain) {
  TestConversion f;
  const char* first = nullptr;
  {
    SpareText text(f.q);
    EXPECT_TRUE(text->empty());
    text->assign(100, 'x');
    first = text->data();
  }
  EXPECT_EQ(f.q.spare_texts.size(), 1u);
  SpareText again(f.q);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->data(), first);  // the same buffer, kept
  EXPECT_TRUE(f.q.spare_texts.empty());
}

TEST(SpareText, NestedUsesHaveBuffersOfTheirOwn) {
  TestConversion f;
  SpareText outer(f.q);
  *outer = "outer";
  {
    SpareText inner(f.q);
    *inner = "inner";
    EXPECT_EQ(*outer, "outer");
  }
  EXPECT_EQ(*outer, "outer");
}

TEST(SpareText, KeepsAFewBuffersOfOrdinarySize) {
  TestConversion f;
  {
    SpareText huge(f.q);
    huge->assign(1 << 20, 'x');
  }
  EXPECT_TRUE(f.q.spare_texts.empty());
  {
    SpareText a(f.q), b(f.q), c(f.q);
  }
  EXPECT_EQ(f.q.spare_texts.size(), 3u);
}

TEST(ConvertStoredText, ConvertsTheTextAndGivesItBack) {
  TestConversion f;
  f.InBody();
  f.q.fTex = InputSource("rest");
  std::string stored = "{a b}\4";
  ConvertStoredText(f.q, stored);
  EXPECT_EQ(stored, "{a b}\4");
  EXPECT_EQ(f.Rtf(), "{a b}");
  EXPECT_EQ(f.q.BracketLevel, 1);
  EXPECT_EQ(f.Rest(), "rest");  // the input is back where it was
}

TEST(ConvertString, CountsLinesFromOneAndRestoresTheInputsCount) {
  TestConversion f;
  f.InBody();
  f.q.linenumber = 40;
  ConvertString(f.q, "a\nb\n\\ref{x}");
  EXPECT_EQ(f.q.linenumber, 40);
  EXPECT_NE(f.out.str().find("\\ref{x} unpredictable at line 3"), std::string::npos) << f.out.str();
}

}  // namespace
