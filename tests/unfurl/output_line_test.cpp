// The output line of a word that never ends: its head goes to the result as
// it grows, the line held stays small, and what is written is what writing
// the line whole would have written, the blank rule after a command name
// included where the name's letters began in the written head.
#include <string>

#include "unfurl_fixture.h"

namespace {

using OutputLineTest = UnfurlFixture;

// Puts `text` in pieces of `piece` characters, as an expansion does.
void PutInPieces(Unfurl& u, const std::string& text, size_t piece) {
  for (size_t at = 0; at < text.size(); at += piece) put_ch(u, std::string_view(text).substr(at, piece));
}

TEST_F(OutputLineTest, AWordOfAMillionLettersIsWrittenAsItComes) {
  Source("");
  const std::string word(1000000, 'x');
  PutInPieces(u_, word, 1000);
  EXPECT_LE(u_.line.chaine1.size(), OutputLine::kHeld + 1000);
  EXPECT_GE(u_.result.buffer().size(), word.size() - OutputLine::kHeld - 1000);
  put_ch(u_, "  ");
  put_line(u_);
  EXPECT_TRUE(u_.result.buffer() == word + "\n");  // the trailing blanks dropped
}

// A command name whose letters began in the written head: one backslash
// before them makes them a name, and the blank after it goes before "{"; two
// make the backslashes a command of their own, and the blank stays.  (The
// text before holds no blank: the line would break there.)
TEST_F(OutputLineTest, TheBlankAfterANameGoesAlsoWhenTheNameBeganInTheWrittenHead) {
  struct Case {
    std::string before;  // what comes before the letters
    bool dropped;
  };
  const Case cases[] = {
      {"text\\", true}, {"text\\\\", false}, {"text\\\\\\", true}, {"", false}, {"text", false},
  };
  for (const Case& c : cases) {
    for (size_t piece : {size_t{1}, size_t{7}, size_t{5000}}) {
      Source("");
      const size_t before = u_.result.buffer().size();  // the cases before are there too
      const std::string letters(3 * OutputLine::kHeld, 'a');
      put_ch(u_, c.before);
      PutInPieces(u_, letters, piece);
      put_ch(u_, " ");
      put_ch(u_, "{");
      put_line(u_);
      const std::string written = u_.result.buffer().substr(before);
      EXPECT_TRUE(written == c.before + letters + (c.dropped ? "{" : " {") + "\n")
          << c.before << " in pieces of " << piece << ": ..." << written.substr(written.size() - 10);
    }
  }
  // Backslashes alone at the end of the head, the letters after it.
  for (const char* backslashes : {"\\", "\\\\"}) {
    Source("");
    const size_t before = u_.result.buffer().size();
    const std::string head = "x" + std::string(2 * OutputLine::kHeld, 'y') + "#" + backslashes;
    put_ch(u_, head);
    put_ch(u_, std::string(OutputLine::kHeld, '-'));  // pushes the backslashes into the head
    EXPECT_TRUE(u_.line.head.any);
    put_line(u_);
    EXPECT_TRUE(u_.result.buffer().substr(before) == head + std::string(OutputLine::kHeld, '-') + "\n") << backslashes;
  }
}

}  // namespace
