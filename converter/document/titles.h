// The title block (\title, \author, \date, \maketitle), the numbered headings
// from \part to \subparagraph, \caption, and the abstract and titlepage
// environments.
//
// Headings are numbered here: one counter per heading level, and a number
// text (2.3.1) written as RTF paragraph-numbering text in front of a
// paragraph in the class's heading style.  The heading text itself goes
// through the scanner, in bold at the heading size.
#pragma once
#include <string>

struct Conversion;

// The levels of the numbered headings, as the heading commands give them.
enum HeadingLevel {
  kPart = 1,
  kChapter = 2,
  kSection = 3,
  kSubsection = 4,
  kSubsubsection = 5,
  kParagraph = 7,
  kSubparagraph = 8,
};

// \title, \author and \date store their argument; \maketitle writes the block.
enum TitleCode { kStoreTitle = 1, kStoreAuthor = 2, kStoreDate = 3, kMakeTitle = 4 };
void CmdTitle(Conversion& q, int code);
// \title and \author under target=modern: a short form in brackets (beamer's,
// for the running heads) has no place in the RTF and is dropped, where the
// classic RTF reads the bracket as the argument.
void CmdTitleWithShortForm(Conversion& q, int code);
// A numbered heading of level `code` (a HeadingLevel; \caption is a subsection).
void CmdSection(Conversion& q, int code);
// One heading of level `code`; a "*" after the command name turns `numbering` off.
void CmdAllSection(Conversion& q, int code, int numbering);
// The caption environment: its begin writes the marker group and the indent;
// its end has nothing to close.
void CmdCaptionEnvironment(Conversion& q, int code);
// \and (target=modern): in the author text of \maketitle, the next author
// starts a line of its own, centred as the others (LaTeX sets them side by
// side); elsewhere it is reported and ignored.
void CmdAuthorAnd(Conversion& q, int code);
// \thanks (target=modern): in the title or the author line a footnote of the
// title block, marked with a star; elsewhere LaTeX has no place for it, and
// it is dropped (and counted).
void CmdThanks(Conversion& q, int code);
void CmdAbstract(Conversion& q, int code);
void CmdTitlepage(Conversion& q, int code);

// \appendix (target=modern): the chapters that follow (the sections, in an
// article) are lettered A, B, ..., starting anew.
void CmdAppendix(Conversion& q, int code);
// \frontmatter, \mainmatter and \backmatter of a book (target=modern),
// told apart by `code` (a BookMatter): see TitleState::outside_mainmatter.
enum BookMatter { kFrontMatter, kMainMatter, kBackMatter };
void CmdBookMatter(Conversion& q, int code);
// The letters of appendix number n: A for 1, Z for 26, AA for 27.
std::string AppendixLetters(int n);
// A starred heading of `level` with the LaTeX text `title` ("References"),
// as \section*{title} writes it.
void WriteUnnumberedHeading(Conversion& q, int level, const std::string& title);

// The number text of heading level `level` ("3", "2.1", "1-4"), from its
// counter and the number texts of the levels above it.
std::string HeadingNumberText(const Conversion& q, int level);

// The paragraph properties of heading level `level` in its style, with the
// alignment control word `alignment` (the number of a numbered heading and
// its text follow them).
std::string HeadingParagraph(const Conversion& q, int level, const char* alignment);
// The group that a part's heading opens, bold at the part's size.
std::string PartOpening(const Conversion& q);

// Closes, at the end of the run, the part groups that the run's fixed
// closing braces do not reach.
void ClosePartGroups(Conversion& q);
