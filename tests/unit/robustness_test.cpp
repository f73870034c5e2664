// Hostile and random inputs through the converter's entry point: every run
// must end with status 0 or with the converter's own fatal message and 255,
// never a crash, hang or out-of-bounds access (the sanitizer build runs this).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "run.h"
#include "tables_and_hooks.h"

#ifndef QUILLET_TEST_CONFIG_DIR
#error "QUILLET_TEST_CONFIG_DIR must name the test configuration directory"
#endif

namespace {

// Every test runs for both targets: the classic RTF and the modern one, whose
// labels, references and dates take paths of their own.
class Robustness : public ::testing::TestWithParam<const char*> {};

// A fresh working directory holding the test configuration, with the target
// that the test runs for.
class WorkDir {
 public:
  explicit WorkDir(const char* target) {
    char tmpl[] = "/tmp/quillet-robust.XXXXXX";
    dir_ = mkdtemp(tmpl);
    std::string copy = "cp -r " QUILLET_TEST_CONFIG_DIR "/. " + dir_ + "/";
    EXPECT_EQ(std::system(copy.c_str()), 0);
    EXPECT_EQ(chdir(dir_.c_str()), 0);
    std::ofstream("config.cfg", std::ios::app) << "target=" << target << "\n";
  }
  ~WorkDir() {
    EXPECT_EQ(chdir("/"), 0);
    std::string remove = "rm -rf " + dir_;
    EXPECT_EQ(std::system(remove.c_str()), 0);
  }

 private:
  std::string dir_;
};

// The option sets every hostile input runs under: the exact rules, keeping
// going, UTF-8 input, and both.
const std::vector<std::vector<std::string>> kOptionSets = {
    {}, {"-k"}, {"-C", "UTF-8"}, {"-k", "-C", "UTF-8"}};

void ExpectCleanEndWith(const std::string& input, const std::vector<std::string>& options) {
  std::istringstream in(input);
  std::ostringstream out, err;
  std::vector<std::string> args{"quillet"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", "out.rtf"});
  int status = RunQuillet(args, in, out, err);
  if (status == 255) {
    const std::string& text = out.str();
    EXPECT_TRUE(text.find("ERROR") != std::string::npos) << text.substr(0, 400);
  } else {
    EXPECT_EQ(status, 0) << out.str().substr(0, 400);
  }
}

void ExpectCleanEnd(const std::string& input) {
  for (const auto& options : kOptionSets) ExpectCleanEndWith(input, options);
}

TEST_P(Robustness, BrokenDocuments) {
  WorkDir work(GetParam());
  const std::string body = "\\begin{document}\n";
  const std::vector<std::string> inputs = {
      "", "}", "{", "\\", "%", "$", "$$", "^", "_", "&", "~", "\"", "\\\\", "\\ ",
      body + "}", body + "{{{", body + "\\begin{", body + "\\end{itemize}", body + "\\begin{foo}",
      body + "\\begin", body + "\\verb", body + "\\verb|abc", body + "\\footnote{", body + "\\textbf{x",
      body + "\\label{", body + "\\documentclass{", "\\documentclass[", "\\documentclass{article",
      body + std::string(200, '{'), body + std::string(200, '}'), body + std::string(500, '^'),
      body + "\\mbox{\\mbox{\\mbox{", body + "\\begin{center}\\begin{quote}}", body + "\\item\\item",
      body + "\\end{document}\\end{document}", body + "\\begin{document}",
      body + std::string(10 * 1024 * 1024, 'a'), body + std::string(100000, '\\'),
      body + "\\verb", body + "\\verb*", body + "\\verb*+x", body + "\\vspace{=plus}",
      body + "\\parindent=", body + "\\begin{lstlisting}[", body + "\\begin{minted}{",
      body + "\\begin{tabular}[", body + "\\begin{tabular}{*{999999}{*{99}{p{1em}}}}",
      body + "$$$$$", body + "\\[\\[\\(\\)\\]\\]", body + "\\begin{itemize}$\\end{itemize}$",
      body + std::string(300, '\xf0'), "\r\r\r" + body + "\r",
      // Found by fuzzing: output that a footnote before the class line took
      // back left a span kept for the document past the end of the preamble's
      // output.
      "}\\footnote{\\it\\e}\\footnote{\\s}\\footnote{m\\textnormal\\begin{u\\address\n\\ Xq}\xf3"
      "\\documentclass{s{\n\\begin{document}",
      // Found by fuzzing: a \documentclass in a \bibitem label, converted
      // aside, took back the output below where the aside began.
      std::string("\\begin{thebibliography}}\\bibitemx\\url/x\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9b\x9bi\xcb\xcb\xcb\xcb\xcb\\X\xcb\xcb\xcb\n\n\\bibitem[\\documentclass{]A"),
      // Found by fuzzing: a \begin{document} in a short title, converted
      // aside, dropped the preamble's output from under the aside's start.
      "Some text \\section[\\begin{document}]{T}",
      "Some text \\caption[\\begin{document}]{T}",
      // Found by fuzzing: a list inside a caption of its own kind; the copy
      // of the caption in the list held the list again, without end.
      body + "\\begin{figure}\\caption{A\\listoffigures}\\end{figure}",
      // Found by fuzzing: a macro that expands without end in a display
      // copied for its formula; the copy looked back along its whole run of
      // letters at every token, so the limit on expansions came only after
      // hours.
      "\\def\\loop{x\\loop}\n" + body + "\\begin{align}\\loop\\end{align}",
  };
  for (const std::string& input : inputs) ExpectCleanEnd(input);
}

TEST_P(Robustness, EveryByteValue) {
  WorkDir work(GetParam());
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  ExpectCleanEnd(all);
  ExpectCleanEnd("\\begin{document}\n" + all);
  for (int i = 0; i < 256; ++i) {
    ExpectCleanEnd(std::string("\\begin{document}\n\\") + static_cast<char>(i) + "x\n");
  }
}

// A run that must succeed: status 0 and the closing message, with the exact
// rules and keeping going alike.
void ExpectSuccess(const std::string& input) {
  for (const char* keep_going : {"", "-k"}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    std::vector<std::string> args{"quillet"};
    if (*keep_going != '\0') args.push_back(keep_going);
    args.insert(args.end(), {"-o", "out.rtf"});
    int status = RunQuillet(args, in, out, err);
    const std::string& text = out.str();
    EXPECT_EQ(status, 0) << keep_going << " " << input.substr(0, 200) << "\n"
                         << text.substr(text.size() > 400 ? text.size() - 400 : 0);
    EXPECT_NE(text.find("\nConvert successfull"), std::string::npos) << input.substr(0, 200);
  }
}

// Well-formed constructs, each repeated thousands of times in one paragraph
// at one brace level: the pairs that every command leaves on the level stack
// are tidied away, so however long the paragraph, every run succeeds.  An
// argument converted as stored text (\textbf, \fup) leaves its pairs until a
// group closes at brace level 1, so those stand in a group of their own.
TEST_P(Robustness, WellFormedRepeatsSucceed) {
  WorkDir work(GetParam());
  const char* constructs[] = {
      "\\ldots", "\\LaTeX\\ ", "\\today ", "\\bf x ", "{\\textbf{x}} ", "\\'e", "\\\"o", "\\c c",
      "\\label{a}", "\\ref{a} ", "\\footnote{x}", "\\mbox{x}", "{\\it x}", "\\verb|x|", "{\\fup{x}}",
      "\\ier", "\\hspace{1cm}", "\\vspace{1cm}", "\\noindent ", "\\index{x}", "\\setlength{\\parindent}{1cm}",
      "\\baselineskip 12pt ", "\\alpha ", "\\sloppy ", "\\tolerance 100 ", "\\undefinedname ", "\\\\",
      "\\ ", "\\#", "\\begin{center}x\\end{center}", "\\begin{quote}x\\end{quote}",
      "\\begin{verbatim}x\\end{verbatim}", "\\begin{figure}x\\end{figure}",
      "\\begin{undefinedenv}x\\end{undefinedenv}",
  };
  for (const char* construct : constructs) {
    std::string input = "\\documentclass{article}\n\\begin{document}\n";
    for (int i = 0; i < 3000; ++i) input += construct;
    ExpectSuccess(input + "\n\\end{document}\n");
  }
}

// Every name the tables know, with and without arguments.
std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  const CommandTables& t = QuilletTables(RtfTarget::kModern).tables();
  std::set<const CommandArray*> seen;
  for (const LevelTable* levels : {t.levels, t.levels_modern}) {
    for (const LevelTable* level = levels; level->table != nullptr; ++level) {
      if (!seen.insert(level->table).second) continue;
      for (const CommandArray* row = level->table; row->cpCommand[0] != '\0'; ++row) {
        names.push_back(std::string("\\") + row->cpCommand);
      }
    }
  }
  for (const CommandArray* row = t.commands_modern; row->cpCommand[0] != '\0'; ++row) {
    names.push_back(std::string("\\") + row->cpCommand);
  }
  for (const CommandArray* params : {t.params, t.params_keep_going, t.params_modern}) {
    for (const CommandArray* row = params; row->cpCommand[0] != '\0'; ++row) {
      names.push_back(std::string("\\begin{") + row->cpCommand + "}");
      names.push_back(std::string("\\end{") + row->cpCommand + "}");
    }
  }
  return names;
}

// Every command repeated many times, bare and opening a group, so that no
// handler can nest deeper than the converter's limits allow.
TEST_P(Robustness, RepeatedCommands) {
  WorkDir work(GetParam());
  for (const std::string& name : KnownNames()) {
    for (const char* tail : {"", "{", " x", "[a]{b}"}) {
      std::string input = "\\documentclass{article}\n\\begin{document}\n";
      for (int i = 0; i < 3000; ++i) input += name + tail;
      ExpectCleanEndWith(input, {});
      ExpectCleanEndWith(input, {"-k"});
    }
  }
  std::string chain = "\\begin{document}\n\\textit";
  for (int i = 0; i < 300000; ++i) chain += "\\textbf";
  ExpectCleanEnd(chain + "{x}\n\\end{document}\n");
}

// A book of many chapter files: each \input and \include leaves the level
// stack as it found it, so a thousand in a row convert under the exact rules
// (one pair left per file filled the stack after some 74), every file's text
// in its own group, and the text after them.
TEST_P(Robustness, AThousandIncludesInARowConvert) {
  WorkDir work(GetParam());
  std::ofstream("chapter.tex") << "Words.\n";
  std::string input = "\\documentclass{article}\n\\begin{document}\n";
  for (int i = 0; i < 500; ++i) input += "\\input{chapter}\n\\include{chapter}\n";
  input += "The end.\n\\end{document}\n";
  std::istringstream in(input);
  std::ostringstream out, err;
  ASSERT_EQ(RunQuillet({"quillet", "-o", "out.rtf"}, in, out, err), 0) << out.str().substr(0, 400);
  std::ifstream rtf_file("out.rtf", std::ios::binary);
  const std::string rtf((std::istreambuf_iterator<char>(rtf_file)), std::istreambuf_iterator<char>());
  size_t groups = 0;
  for (size_t at = rtf.find("{Words. }"); at != std::string::npos; at = rtf.find("{Words. }", at + 1)) ++groups;
  EXPECT_EQ(groups, 1000u);
  EXPECT_NE(rtf.find("The end."), std::string::npos);
}

// Lines that once ended whole documents with "unexpected end of input
// file", each now converting the rest of its document under the exact rules,
// -k, -M and -M -j alike: an escaped percent in a braced argument (a percent
// sign), escaped braces in a script, a $ after a backquote (a character
// code, no formula).  The piece itself comes out as worked out by hand.
TEST_P(Robustness, OneLineCausesLeaveTheRestOfTheDocument) {
  WorkDir work(GetParam());
  struct Cause {
    const char* line;
    const char* shown;  // in the RTF
  };
  const Cause causes[] = {
      {"\\textbf{50\\%} off", "50%}} off"},
      {"\\parbox{3cm}{x (\\%)} and", "and"},
      {"\\footnote{100\\% sure} and", "100% sure"},
      {"$D_{\\left\\{ x \\right. }$ and", "and"},
      {"\\fvset{codes={\\catcode`$=3}} and", "$=3}} and"},
  };
  const std::vector<std::vector<std::string>> option_sets = {{}, {"-k"}, {"-M"}, {"-M", "-j"}};
  for (const Cause& cause : causes) {
    for (const auto& options : option_sets) {
      const std::string input = std::string("\\documentclass{article}\n\\begin{document}\nBefore ") + cause.line +
                                "\n\nThe rest of the document.\n\\end{document}\n";
      std::istringstream in(input);
      std::ostringstream out, err;
      std::vector<std::string> args{"quillet"};
      args.insert(args.end(), options.begin(), options.end());
      args.insert(args.end(), {"-o", "out.rtf"});
      EXPECT_EQ(RunQuillet(args, in, out, err), 0) << cause.line << " " << out.str();
      std::ifstream rtf_file("out.rtf", std::ios::binary);
      const std::string rtf((std::istreambuf_iterator<char>(rtf_file)), std::istreambuf_iterator<char>());
      EXPECT_NE(rtf.find(cause.shown), std::string::npos) << cause.line;
      EXPECT_NE(rtf.find("The rest of the document."), std::string::npos) << cause.line;
    }
  }
}

// Under -k an argument whose closing brace never comes is read again as
// text from just after its opening brace, so the rest converts; the exact
// rules still end the run there.
TEST_P(Robustness, UnderKeepGoingAnArgumentToTheEndIsReadAgainAsText) {
  WorkDir work(GetParam());
  const std::string input =
      "\\documentclass{article}\n\\begin{document}\nBefore \\textbf{never closed\n\nThe rest of the document.\n"
      "\\end{document}\n";
  for (bool keep_going : {false, true}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    std::vector<std::string> args{"quillet"};
    if (keep_going) args.push_back("-k");
    args.insert(args.end(), {"-o", "out.rtf"});
    const int status = RunQuillet(args, in, out, err);
    std::ifstream rtf_file("out.rtf", std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(rtf_file)), std::istreambuf_iterator<char>());
    if (!keep_going) {
      EXPECT_EQ(status, 255);
      EXPECT_NE(out.str().find("unexpected end of input file in: stdin at linenumber: 7"), std::string::npos)
          << out.str();
      continue;
    }
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_NE(out.str().find("WARNING: argument at line 3 runs to the end of the input: read as text"),
              std::string::npos)
        << out.str();
    EXPECT_NE(rtf.find("never closed"), std::string::npos);
    EXPECT_NE(rtf.find("The rest of the document."), std::string::npos);
  }
}

// One run of a document body under `options`: status, console and RTF.
struct BodyRun {
  int status;
  std::string console;
  std::string rtf;
};

BodyRun ConvertBody(const std::string& body, const std::vector<std::string>& options) {
  const std::string input = "\\documentclass{article}\n\\begin{document}\n" + body + "\n\\end{document}\n";
  std::istringstream in(input);
  std::ostringstream out, err;
  std::vector<std::string> args{"quillet"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-o", "out.rtf"});
  BodyRun run;
  run.status = RunQuillet(args, in, out, err);
  run.console = out.str();
  std::ifstream rtf_file("out.rtf", std::ios::binary);
  run.rtf.assign(std::istreambuf_iterator<char>(rtf_file), std::istreambuf_iterator<char>());
  return run;
}

size_t Pictures(const std::string& rtf) {
  size_t n = 0;
  for (size_t at = rtf.find("\\pict"); at != std::string::npos; at = rtf.find("\\pict", at + 1)) ++n;
  return n;
}

// The groups an RTF leaves open: braces counted, escaped ones not.
long OpenGroups(const std::string& rtf) {
  long depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') ++i;
    else if (rtf[i] == '{') ++depth;
    else if (rtf[i] == '}') --depth;
  }
  return depth;
}

// `$ is the character code of the dollar only where TeX reads a number (after
// \catcode, \char and the like, or an equals sign); a quote before a formula
// in the text stays a quote and a formula, which -M renders as a picture.
TEST_P(Robustness, ABackquoteBeforeADollarIsAQuoteUnlessTeXReadsANumber) {
  WorkDir work(GetParam());
  const struct {
    const char* body;
    size_t formulas;
  } cases[] = {
      {"a superscripted~`$^{+}$' instead", 1},
      {"``$x$'' and `$y$'", 2},
      {"\\emph{`$x$'}", 1},
      {"\\fvset{codes={\\catcode`$=3}} and", 0},
      {"\\catcode `$=3 and", 0},
      {"\\chardef\\d=`$ and $y$", 1},
      {"\\char`$ and $y$", 1},
  };
  for (const auto& c : cases) {
    for (const auto& options : std::vector<std::vector<std::string>>{{"-M"}, {"-M", "-k"}, {"-M", "-j"}}) {
      const BodyRun run = ConvertBody(std::string(c.body) + "\n\nThe rest.", options);
      EXPECT_EQ(run.status, 0) << c.body << "\n" << run.console;
      EXPECT_EQ(Pictures(run.rtf), c.formulas) << c.body;
      EXPECT_NE(run.rtf.find("The rest."), std::string::npos) << c.body;
    }
  }
}

// Under -k a formula, picture or display whose end never comes is no
// formula: its opening is dropped and the rest is read as text (the \[0pt]
// of a manual whose \[ is a unit), where the copy of its source once ran to
// the end of the input.  The formulas after it are formulas again; with a
// macro of the document's own the marker may come from an expansion, and the
// formula is read as text in its place.  The exact rules still end the run.
TEST_P(Robustness, UnderKeepGoingAFormulaWithoutItsEndIsReadAsText) {
  WorkDir work(GetParam());
  const struct {
    const char* body;
    const char* shown;  // in the RTF
    size_t formulas;
  } cases[] = {
      {"or \\[0pt] if none; \\[0pt] for $n$ and $m$", "0pt] for ", 2},
      {"costs $5 a day", "5 a day", 0},
      {"$$x and $y$", "x and", 1},
      {"\\begin{displaymath} a = b", "a = b", 0},
      {"\\begin{picture}(1,1) \\put(0,0){x}", "x", 0},
      {"\\newcommand{\\z}{z} or \\[0pt] if none, $\\z$", "0pt] if none", 1},
  };
  for (const auto& c : cases) {
    const BodyRun run = ConvertBody(std::string(c.body) + "\n\nThe rest.", {"-M", "-k"});
    EXPECT_EQ(run.status, 0) << c.body << "\n" << run.console;
    EXPECT_NE(run.console.find("before the end of the input: "), std::string::npos) << c.body << run.console;
    EXPECT_NE(run.rtf.find(c.shown), std::string::npos) << c.body;
    EXPECT_EQ(Pictures(run.rtf), c.formulas) << c.body;
    EXPECT_NE(run.rtf.find("The rest."), std::string::npos) << c.body;
    const BodyRun exact = ConvertBody(c.body, {"-M"});
    EXPECT_EQ(exact.status, 255) << c.body;
    EXPECT_NE(exact.console.find("unexpected end of input file"), std::string::npos) << c.body;
  }
}

// Under -k a formula that LaTeX rejects is converted as text at its closing
// $; the level pairs of that text go with it, so that a heading after it
// closes its own group and the document ends with every level closed (a
// pair left there once made the heading's group swallow the rest).
TEST_P(Robustness, AFormulaConvertedAsTextLeavesNoLevelOpen) {
  WorkDir work(GetParam());
  for (const char* body : {"$\\rejected$ \\section{Memory} Text.", "$$\\rejected$$ \\section{Memory} Text.",
                           "\\[\\rejected\\] \\subsection{Memory} Text."}) {
    const BodyRun run = ConvertBody(body, {"-M", "-k"});
    EXPECT_EQ(run.status, 0) << body;
    EXPECT_NE(run.console.find("not rendered"), std::string::npos) << body << run.console;
    EXPECT_EQ(run.console.find("inside an open group"), std::string::npos) << body << run.console;
    EXPECT_NE(run.console.find("Final iEnvCount=0"), std::string::npos) << body << run.console;
    EXPECT_LE(OpenGroups(run.rtf), 0) << body;
  }
}

// \end{document} inside an open group ends the conversion there (as TeX
// ends the document); target=modern closes the RTF's groups, so that a word
// processor opens it, where the classic RTF keeps them open as in the input.
TEST_P(Robustness, ADocumentEndedInsideAGroupHasItsGroupsClosedUnderModern) {
  WorkDir work(GetParam());
  const bool modern = std::string(GetParam()) == "modern";
  for (const char* body : {"{{{{{{{{\\bf A", "{{{{{{{{{{\\bf A {\\it B $x$ {\\bf \\(y\\) text\\\\"}) {
    const BodyRun run = ConvertBody(body, {"-k", "-M", "-j"});
    EXPECT_EQ(run.status, 0) << body;
    EXPECT_NE(run.console.find("inside an open group"), std::string::npos) << body << run.console;
    if (modern) {
      EXPECT_EQ(OpenGroups(run.rtf), 0) << body;
      EXPECT_EQ(run.rtf.substr(run.rtf.size() - 4), "}\n}\n") << body;
    } else {
      EXPECT_GT(OpenGroups(run.rtf), 0) << body;
    }
  }
}

TEST_P(Robustness, RandomTokenSoup) {
  WorkDir work(GetParam());
  std::vector<std::string> tokens = KnownNames();
  for (const char* t : {"{", "}", "[", "]", "$", "$$", "^", "_", "&", "~", "%", "\n", "\n\n", " ",
                        "x", "word", "12pt", "1.5cm", "\\\\", "\\[", "\\]", "\\(", "\\)", "''", "``",
                        "--", "<<", ">>", "\"a", "\\'e", "\\\"o", "\xe9", "\r", "\t", "\\unknown",
                        "{article}", "[11pt,twocolumn]", "{document}", "\\begin{document}",
                        "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbb\xbf", "\xc3",
                        "\\verb+", "\\verb*", "=", "1em", "plus 2pt", "\\textwidth", "@{x}",
                        "*{3}{c}", "\\begin{tabular}{l@{}*{2}{c}}", "\\begin{lstlisting}",
                        "\\end{lstlisting}", "\\begin{comment}", "\\input{missing}"}) {
    tokens.push_back(t);
  }
  std::mt19937 random(20261220);
  for (int run = 0; run < 1500; ++run) {
    std::string input;
    if (run % 2 == 0) input = "\\documentclass{article}\n\\begin{document}\n";
    int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) input += tokens[random() % tokens.size()];
    ExpectCleanEnd(input);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Robustness, ::testing::Values("classic", "modern"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
