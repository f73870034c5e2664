// The pure pieces of citations and the reference list: natbib's labels,
// the text of a citation in each style, biber's .bbl read as a list, and
// the titles copied into the table of contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bibliography/biblatex_bbl.h"
#include "bibliography/citation_text.h"
#include "bibliography/natbib_label.h"
#include "document/contents.h"

namespace {

// The first parenthesis outside braces ends the short author list, its partner ends the year, and
// what follows is the long author list. With nothing after the year, the short list serves as the
// long one too.
TEST(NatbibLabel, AuthorYearLabelsAreSplitAsNatbibSplitsThem) {
  const struct {
    const char* label;
    bool author_year;
    const char* author;
    const char* year;
    const char* long_author;
  } cases[] = {
      {"Knuth(1984)", true, "Knuth", "1984", "Knuth"},
      {"Jones et~al.(1990)Jones, Baker, and Williams", true, "Jones et~al.", "1990", "Jones, Baker, and Williams"},
      {"{arXiv(2017)}", true, "arXiv", "2017", "arXiv"},                 // the whole label braced
      {"{Angus {\\it et al.}}(in prep)", true, "Angus {\\it et al.}", "in prep", "Angus {\\it et al.}"},
      {"Smith(2001{\\natexlab{a}})", true, "Smith", "2001{\\natexlab{a}}", "Smith"},
      {"{Fr(a)nk}(2000)", true, "Fr(a)nk", "2000", "Fr(a)nk"},           // parentheses in braces are text
      {"Knu84", false, "", "", ""},
      {"(1984)", false, "", "1984", "(1984)"},                            // no author: no author-year label
      {"", false, "", "", ""},
  };
  for (const auto& c : cases) {
    const NatbibLabel got = ParseNatbibLabel(c.label);
    EXPECT_EQ(got.author_year, c.author_year) << c.label;
    // For a label that is not author-year only the flag is checked; the other columns of such a
    // row are not compared.
    if (!c.author_year) continue;
    EXPECT_EQ(got.author, c.author) << c.label;
    EXPECT_EQ(got.year, c.year) << c.label;
    EXPECT_EQ(got.long_author, c.long_author) << c.label;
  }
}

using Runs = std::vector<std::pair<int, int>>;

// The second argument of NumberRuns sorts and the third joins neighbours; each pair is the first
// and last number of a run. Sorted, 3 1 2 7 5 is 1 2 3 5 7, so 1 to 3 become one run, and 5 and 7
// stay apart because 6 is missing.
TEST(CitationText, NumbersAreSortedAndCompressedWhenAsked) {
  EXPECT_EQ(NumberRuns({3, 1, 2}, false, false), (Runs{{3, 3}, {1, 1}, {2, 2}}));
  EXPECT_EQ(NumberRuns({3, 1, 2}, true, false), (Runs{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(NumberRuns({3, 1, 2, 7, 5}, true, true), (Runs{{1, 3}, {5, 5}, {7, 7}}));
  // Two in a row stay two; unknown keys (0) go last and join nothing.
  EXPECT_EQ(NumberRuns({2, 1, 0, 4}, true, true), (Runs{{1, 1}, {2, 2}, {4, 4}, {0, 0}}));
  // Joining does not depend on sorting: numbers that already stand in rising order are joined as
  // they come.
  EXPECT_EQ(NumberRuns({1, 2, 3}, false, true), (Runs{{1, 3}}));
  EXPECT_EQ(NumberRuns({}, true, true), Runs{});
}

// A key that was found. An empty author makes an entry without author-year data, as a purely
// numeric list gives; author must not be null, since its first character is read. The label stays
// unset, so tests that need one assign it afterwards.
CitedEntry Entry(int number, const char* author, const char* year, const char* long_author = "") {
  CitedEntry e;
  e.known = true;
  e.number = number;
  e.author_year = author[0] != '\0';
  e.author = author;
  e.year = year;
  e.long_author = long_author;
  return e;
}

// A key that was not found, by the defaults of CitedEntry alone; the citations below show it as a
// question mark.
CitedEntry Unknown() { return CitedEntry{}; }

// The pieces as one text, each link marked <n|text>.
std::string Shown(const std::vector<CitePiece>& pieces) {
  std::string out;
  // Link 0 marks plain text such as brackets and notes; another value is the number of the entry
  // linked to, so link 3 with the text 1984 shows as <3|1984>.
  for (const CitePiece& p : pieces) out += p.link == 0 ? p.rtf : "<" + std::to_string(p.link) + "|" + p.rtf + ">";
  return out;
}

// The notes are the texts before and after the citation, such as "see" and "p.~5". The starred and
// capital flags keep their defaults, and tests set them on the result.
Citation Cite(int code, const char* before = "", const char* after = "") {
  Citation c;
  c.code = code;
  c.before = before;
  c.after = after;
  return c;
}

TEST(CitationText, NumericCitationsAreNumbersInBrackets) {
  const CitationStyle numeric{false, false, false, false};
  // The flags go by position: the first chooses author-year text, the second raised numbers, and
  // the last two, set together here, sort and compress.
  const CitationStyle compressed{false, false, true, true};
  // The numbers are out of order on purpose: the plain style must keep 3, 1, 2, while the
  // compressed one must sort them before it can join them. Only the two ends of the joined range
  // remain as links.
  const std::vector<CitedEntry> three = {Entry(3, "", ""), Entry(1, "", ""), Entry(2, "", "")};
  EXPECT_EQ(Shown(CitationText(Cite(kCite), three, numeric)), "[<3|3>, <1|1>, <2|2>]");
  EXPECT_EQ(Shown(CitationText(Cite(kCite), three, compressed)), "[<1|1>\\endash <3|3>]");
  EXPECT_EQ(Shown(CitationText(Cite(kCite, "", "p.~5"), {Entry(1, "", "")}, numeric)), "[<1|1>, p.~5]");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteP, "see", "ch.~2"), {Entry(1, "", "")}, numeric)), "[see <1|1>, ch.~2]");
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {Entry(2, "", ""), Unknown()}, numeric)), "[<2|2>, ?]");
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {Unknown()}, numeric)), "[?]");
  // A citation without entries reads like one with a single unknown key, so the brackets are not
  // left empty.
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {}, numeric)), "[?]");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteNum), {Entry(4, "", "")}, numeric)), "<4|4>");
  // natbib's super option: raised, without brackets (with notes, brackets).
  const CitationStyle super{false, true, false, false};
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {Entry(1, "", ""), Entry(2, "", "")}, super)), "{\\super <1|1>, <2|2>}");
  EXPECT_EQ(Shown(CitationText(Cite(kCite, "", "p.~1"), {Entry(1, "", "")}, super)), "[<1|1>, p.~1]");
  // An entry with a label of its own is cited by it, and nothing is joined.
  CitedEntry alpha = Entry(2, "", "");
  // The label replaces the number only in the text: the link still goes to entry 2. One such entry
  // also stops the sorting, so 2, 1, 3 keep their order even in the compressed style.
  alpha.label = "Knu84";
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {alpha, Entry(1, "", ""), Entry(3, "", "")}, compressed)),
            "[<2|Knu84>, <1|1>, <3|3>]");
}

TEST(CitationText, NumericTextualCitationsNameTheAuthorsTheLabelsGive) {
  const CitationStyle numeric{false, false, false, false};
  const std::vector<CitedEntry> two = {Entry(1, "Knuth", "1984"), Entry(2, "Lamport", "1994")};
  // Each author is followed by a bracket of its own, and name and number link to the same entry.
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT), two, numeric)), "<1|Knuth> [<1|1>], <2|Lamport> [<2|2>]");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT, "", "p.~5"), {two[0]}, numeric)), "<1|Knuth> [<1|1>, p.~5]");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteAuthor), two, numeric)), "<1|Knuth>, <2|Lamport>");
  // The years stand in round brackets although the numbers of this style stand in square ones.
  EXPECT_EQ(Shown(CitationText(Cite(kCiteYearPar), two, numeric)), "(<1|1984>, <2|1994>)");
  // Without authors in the labels \citet is the number alone.
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT), {Entry(3, "", "")}, numeric)), "[<3|3>]");
}

TEST(CitationText, AuthorYearCitationsFollowNatbib) {
  const CitationStyle ay{true, false, false, false};
  // Two entries share an author so that grouping can be seen: the name is written once, linked to
  // the first of them, and the years follow with commas. A different author starts a new group
  // after a semicolon.
  const CitedEntry k84 = Entry(1, "Knuth", "1984"), k86 = Entry(2, "Knuth", "1986");
  const CitedEntry l94 = Entry(3, "Lamport", "1994");
  const CitedEntry g94 = Entry(4, "Goossens et~al.", "1994", "Goossens, Mittelbach, and Samarin");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT), {k84}, ay)), "<1|Knuth> (<1|1984>)");
  // In the author-year style the plain command gives the same text as the textual one.
  EXPECT_EQ(Shown(CitationText(Cite(kCite), {k84}, ay)), "<1|Knuth> (<1|1984>)");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT), {k84, k86, l94}, ay)), "<1|Knuth> (<1|1984>, <2|1986>); <3|Lamport> (<3|1994>)");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT, "", "ch.~2"), {k84}, ay)), "<1|Knuth> (<1|1984>, ch.~2)");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteP), {k84, k86, l94}, ay)), "(<1|Knuth>, <1|1984>, <2|1986>; <3|Lamport>, <3|1994>)");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteP, "see", "p.~5"), {l94}, ay)), "(see <3|Lamport>, <3|1994>, p.~5)");
  // These two forms have no parentheses and differ only in the comma between author and year.
  EXPECT_EQ(Shown(CitationText(Cite(kCiteAlt), {l94}, ay)), "<3|Lamport> <3|1994>");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteAlp), {l94}, ay)), "<3|Lamport>, <3|1994>");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteAuthor), {k84, l94}, ay)), "<1|Knuth>, <3|Lamport>");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteYear), {k84, l94}, ay)), "<1|1984>, <3|1994>");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteYearPar), {l94}, ay)), "(<3|1994>)");
  Citation starred = Cite(kCiteT);
  // The star selects the long author list; the same entry without it, below, gives the short one.
  starred.starred = true;
  EXPECT_EQ(Shown(CitationText(starred, {g94}, ay)), "<4|Goossens, Mittelbach, and Samarin> (<4|1994>)");
  EXPECT_EQ(Shown(CitationText(Cite(kCiteT), {g94}, ay)), "<4|Goossens et~al.> (<4|1994>)");
  // An unknown key forms a group of its own, with one question mark for the author and one for the
  // year.
  EXPECT_EQ(Shown(CitationText(Cite(kCiteP), {k84, Unknown()}, ay)), "(<1|Knuth>, <1|1984>; ?, ?)");
  Citation capital = Cite(kCiteT);
  capital.capital = true;
  EXPECT_EQ(Shown(CitationText(capital, {Entry(5, "{van Dyke}", "2000")}, ay)), "<5|{Van Dyke}> (<5|2000>)");
}

// Braces and control words, with their number and closing blank, are passed over until the first
// character of text; if that is no letter, nothing changes. In Latin-1 a capital lies hexadecimal
// 20 below its small letter, so e9 becomes c9.
TEST(CitationText, CapitalsSkipTheControlWordsOfTheText) {
  EXPECT_EQ(Capitalized("van"), "Van");
  EXPECT_EQ(Capitalized("{\\i de} la"), "{\\i De} la");
  EXPECT_EQ(Capitalized("\\'e9tienne"), "\\'c9tienne");  // a Latin-1 small letter takes its capital
  EXPECT_EQ(Capitalized("\\'c9tienne"), "\\'c9tienne");
  EXPECT_EQ(Capitalized("\\~van"), "\\~van");           // a tie first: no letter to capitalise
  EXPECT_EQ(Capitalized("\\fs20 d'Alembert"), "\\fs20 D'Alembert");
  EXPECT_EQ(Capitalized("(1984)"), "(1984)");
}

// The source holds both ways of writing names, with family= and given= keys and by position. Entry
// two is listed again in a second sorted list and must appear once. It has no year field, so 1984
// comes from the start of its date. Three authors shorten to the first and "et al." in the label,
// while the text names them all.
TEST(BiblatexBbl, BibersEntriesBecomeAThebibliographyList) {
  const std::string bbl = R"(\refsection{0}
  \datalist[entry]{nty/global//global/global}
    \entry{one}{article}{}
      \name{author}{3}{}{%
        {{hash=1}{family={Doe},familyi={D\bibinitperiod},given={Jane},giveni={J\bibinitperiod}}}%
        {{hash=2}{family={Roe},given={Richard\bpspace P.}}}%
        {{hash=3}{family={Poe},given={Ed}}}%
      }
      \field{journaltitle}{J. Tests}
      \field{title}{On testing}
      \field{volume}{7}
      \field{number}{2}
      \field{pages}{10\bibrangedash 20}
      \range{pages}{11}
      \field{year}{2019}
    \endentry
    \entry{two}{book}{}
      \name{author}{1}{}{%
        {{uniquename=0,hash=3}{Knuth}{K\bibinitperiod}{Donald\bpspace E.}{D\bibinitperiod}{}{}{}{}}%
      }
      \list{publisher}{1}{%
        {Addison-Wesley}%
      }
      \field{title}{The \TeX book}
      \field{date}{1984-01-01}
      \verb{url}
      \verb http://example.org/tex
      \endverb
    \endentry
  \enddatalist
  \datalist[entry]{ynt/global//global/global}
    \entry{two}{book}{}
    \endentry
  \enddatalist
\endrefsection
)";
  // The conversion is compared only if the text is recognised as biber's; an ordinary
  // thebibliography must be refused.
  ASSERT_TRUE(IsBiblatexBbl(bbl));
  EXPECT_FALSE(IsBiblatexBbl("\\begin{thebibliography}{1}\\bibitem{a} A.\\end{thebibliography}"));
  EXPECT_EQ(BiblatexAsThebibliography(bbl),
            "\\begin{thebibliography}{2}\n"
            "\n\\bibitem[{Doe et~al.}(2019)]{one}\n"
            "Jane Doe, Richard P. Roe, and Ed Poe.\n\\newblock On testing.\n\\newblock "
            "\\emph{J. Tests}, 7(2):10--20, 2019.\n"
            "\n\\bibitem[{Knuth}(1984)]{two}\n"
            "Donald E. Knuth.\n\\newblock \\emph{The \\TeX book}.\n\\newblock Addison-Wesley, 1984.\n"
            "\\newblock \\url{http://example.org/tex}\n"
            "\n\\end{thebibliography}\n");
}

// Bookmarks, footnotes with their marks, font sizes and paragraph spacing go, other formatting
// stays, and a paragraph end becomes a line break. A line feed after a control word turns into a
// blank, but one after text, hex data or a two-digit character escape just disappears, since
// nothing there needs ending.
TEST(ContentsTitles, ATitleCopiedIntoAListLosesWhatBelongsToTheHeading) {
  const struct {
    const char* heading;
    const char* entry;
  } cases[] = {
      {"{Intro}", "{Intro}"},
      {"{Intro{\\*\\bkmkstart s1}{\\v 1}{\\*\\bkmkend s1}}", "{Intro}"},
      {"{A{\\up12\\fs40 \\chftn{\\footnote \\pard\\plain{\\up6 \\chftn}{Note.}}}}", "{A{\\up12}}"},
      {"{\\sb160 Sub {\\i {\\fs28 it}}}", "{Sub {\\i {it}}}"},
      {"{One\\par Two}", "{One\\line Two}"},
      {"{\\{braces\\} and \\\\}", "{\\{braces\\} and \\\\}"},
      {"{x\n\ry}", "{xy}"},
      // A line feed that ends a control word still ends it: taken out, the
      // word ran on into the picture's hex data (\picscaley10089504e...).
      {"{\\pict\\pngblip\\picw5\n\\picscaley100\n89504e47\n0d0a}",
       "{\\pict\\pngblip\\picw5 \\picscaley100 89504e470d0a}"},
      {"{\\b\ntext \\li-20\nx}", "{\\b text \\li-20 x}"},
      {"{One\\par\nTwo}", "{One\\line Two}"},
      {"{\\'e9\ne}", "{\\'e9e}"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedTitle(c.heading), c.entry) << c.heading;
}

}  // namespace
